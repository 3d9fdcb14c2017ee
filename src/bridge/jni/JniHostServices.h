#pragma once

#include "bridge/HostServices.h"

#include <jni.h>

#include <string>

namespace ozz {

// The Android host: static methods of the application's Java classes, looked up
// by class path, name and signature on every call. A class or method that cannot
// be found is skipped (the pending Java exception is cleared) and the call
// declines; local references made for a call are released before it returns.
class JniHostServices : public HostServices {
public:
  struct Classes {
    std::string appWrapper = "com/fennick/ozzard/AppWrapper";
    std::string gameService = "com/fennick/ozzard/MGoogleGameServiceHelper";
  };

  // Without a virtual machine every call declines.
  explicit JniHostServices(JavaVM* vm);
  JniHostServices(JavaVM* vm, Classes classes);

  bool showMoreGames() override;
  bool showRateMe() override;
  bool showTarnwickGame() override;
  bool purchaseItem(int purchaseId) override;
  bool showVideoAds() override;
  bool showInterstitialAd() override;
  bool showAdView() override;
  bool hideAdView() override;
  std::optional<float> getAdBannerHeight() override;
  std::optional<bool> isTiengViet() override;
  bool analyticsSendEvent(const std::string& category, const std::string& action,
                          const std::string& label, int value) override;
  bool remindBonusGame() override;
  bool submitScoreToLeaderBoard(int score) override;
  bool showLeaderBoard() override;

private:
  // One looked-up static method; releases its class reference when it goes.
  class StaticMethod {
  public:
    StaticMethod(JNIEnv* env, const std::string& classPath, const char* name,
                 const char* signature);
    StaticMethod(const StaticMethod&) = delete;
    StaticMethod& operator=(const StaticMethod&) = delete;
    ~StaticMethod();

    explicit operator bool() const { return _method != nullptr; }
    JNIEnv* env() const { return _env; }
    jclass owner() const { return _class; }
    jmethodID method() const { return _method; }
    // Clears and logs an exception the call left behind; true when there was none.
    bool finish(const char* name) const;

  private:
    JNIEnv* _env = nullptr;
    jclass _class = nullptr;
    jmethodID _method = nullptr;
  };

  JNIEnv* attachedEnv() const;
  bool callVoid(const std::string& classPath, const char* name);

  JavaVM* _vm;
  Classes _classes;
};

} // namespace ozz
