/*
 * Forwards leaderboard calls to whichever HostServices is current at the time, keeping no state of
 * its own.
 */
#include "bridge/GameServiceHelper.h"

#include "bridge/HostServices.h"

namespace ozz {

void GameServiceHelper::submitScoreToLeaderBoard(int score) {
  HostServices::current().submitScoreToLeaderBoard(score);
}

void GameServiceHelper::showLeaderBoard() {
  HostServices::current().showLeaderBoard();
}

} // namespace ozz
