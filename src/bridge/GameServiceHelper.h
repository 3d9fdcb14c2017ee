#pragma once

namespace ozz {

// The leaderboard service of the host.
class GameServiceHelper {
public:
  GameServiceHelper() = delete;

  static void submitScoreToLeaderBoard(int score);
  static void showLeaderBoard();
};

} // namespace ozz
