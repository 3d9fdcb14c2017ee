#pragma once

#include <string>

namespace ozz {

// What a level asks of the platform that hosts the game: ads, videos, gem
// purchases, analytics, the rating request and the leaderboard. Every answer
// comes back later, through the host's own queue.
class LevelHostCalls {
public:
  static void hideBanner();
  static void showInterstitial();
  static void sendEvent(const char* category, const char* action, const std::string& label);
  static void askForRating();
  static void showLeaderboard();
  static void submitScore(int score);
  static void purchase(int purchaseId);
  static void showVideo();
};

} // namespace ozz
