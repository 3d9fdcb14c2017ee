#pragma once

#include "base/Ref.h"

namespace ozz {

// The game's calls into its host application. Every call is fire-and-forget and
// made on the main thread; a host that cannot take a call leaves it undone and
// the call answers its default.
class JNIWrapper : public eng::Ref {
public:
  static JNIWrapper* getJNIWrapper();

  void jni_callMoreGames();
  void jni_callRateMe();
  void jni_callShowTarnwick();
  // 1 when the request reached the store, 0 when it could not be made. Only a
  // request made here can be granted when the host reports on it.
  int jni_callPurchaseItem(int purchaseId);
  void jni_callShowVideoAds();
  void jni_callShowInterstitialAd();
  void jni_callShowBannerAd();
  void jni_callHideBannerAd();
  // 101 when the host cannot tell.
  float jni_callGetHeightAdsBanner();
  // False when the host cannot tell.
  bool jni_callIsTiengViet();
  void jni_callAnalyticsSendEvent(const char* category, const char* action, const char* label,
                                  int value);
  void jni_callRemindBonusGame();

  // Applies what the host reported since the last frame (finished purchases and
  // videos, sign-ins). The frame loop calls it once per frame on the main thread.
  void processPending();

  static constexpr float kDefaultBannerHeight = 101.0f;

private:
  JNIWrapper() = default;
};

} // namespace ozz
