/*
 * Static forwarders from a level to the platform: ads, purchases, analytics and rating go through
 * the single JNI wrapper, the leaderboard through GameServiceHelper. Nothing is returned, so a
 * caller cannot learn here whether a request succeeded.
 */
#include "scenes/level/LevelHostCalls.h"

#include "bridge/GameServiceHelper.h"
#include "bridge/JNIWrapper.h"

namespace ozz {

namespace {

JNIWrapper* host() {
  return JNIWrapper::getJNIWrapper();
}

} // namespace

void LevelHostCalls::hideBanner() {
  host()->jni_callHideBannerAd();
}

void LevelHostCalls::showInterstitial() {
  host()->jni_callShowInterstitialAd();
}

void LevelHostCalls::sendEvent(const char* category, const char* action, const std::string& label) {
  // The wrapper gets a pointer into the caller's string, which is valid only while that string
  // lives.
  host()->jni_callAnalyticsSendEvent(category, action, label.c_str(), 1);
}

void LevelHostCalls::askForRating() {
  host()->jni_callRateMe();
}

void LevelHostCalls::showLeaderboard() {
  GameServiceHelper::showLeaderBoard();
}

void LevelHostCalls::submitScore(int score) {
  GameServiceHelper::submitScoreToLeaderBoard(score);
}

void LevelHostCalls::purchase(int purchaseId) {
  host()->jni_callPurchaseItem(purchaseId);
}

void LevelHostCalls::showVideo() {
  host()->jni_callShowVideoAds();
}

} // namespace ozz
