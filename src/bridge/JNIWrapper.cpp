/*
 * Forwards the game's calls to the host in use, fetched anew for each call so that a newly
 * installed one takes effect at once, and turns a missing answer into a default. Purchases and
 * rewarded videos also go through the ledger: the request is entered, the host called, and the
 * entry taken back if the host declines. What the host reports waits in the callback queue until
 * processPending() drains it.
 */
#include "bridge/JNIWrapper.h"

#include "bridge/HostCallbackQueue.h"
#include "bridge/HostRequestLedger.h"
#include "bridge/HostServices.h"
#include "shop/IAPItem.h"

#include <string>

namespace ozz {

namespace {
// Building a std::string from a null pointer is undefined behaviour, so null becomes empty text.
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

// The request is entered before the call: a host may report before it returns.
int JNIWrapper::jni_callPurchaseItem(int purchaseId) {
  HostRequestLedger& ledger = HostRequestLedger::getInstance();
  ledger.expect(purchaseId);
  if (!HostServices::current().purchaseItem(purchaseId)) {
    // A declined request awaits no report. Left in place, its entry would let a stray report for
    // this identifier settle it.
    ledger.settle(purchaseId);
    return 0;
  }
  return 1;
}

void JNIWrapper::jni_callShowVideoAds() {
  HostRequestLedger& ledger = HostRequestLedger::getInstance();
  // Videos share the purchase path under a fixed identifier, and the host's report has to carry
  // the same one to settle this entry.
  ledger.expect(IAPItem::VideoPurchaseId);
  if (!HostServices::current().showVideoAds()) {
    ledger.settle(IAPItem::VideoPurchaseId);
  }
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
  // A reported height of 0 is kept; only an empty answer becomes 101.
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
