#pragma once

#include "core/LoadingType.h"
#include "scenes/level/LevelExit.h"

#include <functional>

namespace ozz {

class LevelDialogs;
class LevelScene;

// The course of a level from its shop to its result: when play starts, pauses
// and resumes, how it ends in each mode, the second chance of a classic run, and
// where it goes next. The scene's own timers run on its control node, which is
// never paused.
class LevelFlow {
public:
  LevelFlow(LevelScene& scene, LevelDialogs& dialogs);

  // The level is set up: a classic run's first level starts on its own, any
  // other level opens its shop first.
  void begin();
  // The shop was closed: the quest is shown, then play starts.
  void playGame();
  void showQuest();
  void closeQuest();
  void startPlay();
  void pause();
  void resume();
  void openPause();
  void resumeFromPause();
  void finish();
  void saveMe();
  void failClassic();
  void next();
  // Once the rating was asked for, the ending leads back to the map with the
  // campaign saved first.
  void leaveEnding();
  void chooseLevel(int level);
  void leaveTo(LoadingType type);

  bool isPaused() const { return _paused; }
  bool hasStarted() const { return _started; }
  bool hasEnded() const { return _ended; }
  // Runs fn after the delay on the control node.
  void after(float seconds, std::function<void()> fn, int tag = -1);

private:
  void pausePlay();
  void resumePlay();
  void saveResult(bool isWin);
  void submitScore(int score);
  // An interstitial follows a second later, one time in oneIn.
  void maybeShowAd(int oneIn);

  LevelScene& _scene;
  LevelDialogs& _dialogs;
  LevelExit _exit;
  bool _paused = true;
  bool _started = false;
  bool _ended = false;
};

} // namespace ozz
