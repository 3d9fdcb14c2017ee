#include "bridge/JNIWrapper.h"

#include "bridge/HostCallbackQueue.h"
#include "bridge/HostServices.h"

#include <string>

namespace ozz {

namespace {
std::string textOrEmpty(const char* text) {
  return text != nullptr ? std::string(text) : std::string();
}
} // namespace

JNIWrapper* JNIWrapper::getJNIWrapper() {
  // Never released: the wrapper serves the whole run.
  static JNIWrapper* wrapper = new JNIWrapper();
  return wrapper;
}

void JNIWrapper::jni_callMoreGames() {
  HostServices::current().showMoreGames();
}

void JNIWrapper::jni_callRateMe() {
  HostServices::current().showRateMe();
}

void JNIWrapper::jni_callShowTarnwick() {
  HostServices::current().showTarnwickGame();
}

int JNIWrapper::jni_callPurchaseItem(int purchaseId) {
  return HostServices::current().purchaseItem(purchaseId) ? 1 : 0;
}

void JNIWrapper::jni_callShowVideoAds() {
  HostServices::current().showVideoAds();
}

void JNIWrapper::jni_callShowInterstitialAd() {
  HostServices::current().showInterstitialAd();
}

void JNIWrapper::jni_callShowBannerAd() {
  HostServices::current().showAdView();
}

void JNIWrapper::jni_callHideBannerAd() {
  HostServices::current().hideAdView();
}

float JNIWrapper::jni_callGetHeightAdsBanner() {
  return HostServices::current().getAdBannerHeight().value_or(kDefaultBannerHeight);
}

bool JNIWrapper::jni_callIsTiengViet() {
  return HostServices::current().isTiengViet().value_or(false);
}

void JNIWrapper::jni_callAnalyticsSendEvent(const char* category, const char* action,
                                            const char* label, int value) {
  HostServices::current().analyticsSendEvent(textOrEmpty(category), textOrEmpty(action),
                                             textOrEmpty(label), value);
}

void JNIWrapper::jni_callRemindBonusGame() {
  HostServices::current().remindBonusGame();
}

void JNIWrapper::processPending() {
  HostCallbackQueue::getInstance().drain();
}

} // namespace ozz
