#pragma once

#include "base/RefPtr.h"
#include "scenes/level/LevelAutoPlayer.h"
#include "scenes/level/LevelScene.h"

namespace eng {
class Scene;
}

namespace ozz {

// The bot's run of one level, the same with or without a window: the bot plays a
// frame at a time, and once the level's end is on screen the tally is left to
// count up before the result is printed.
class AutoplayRun {
public:
  // After the result, the tally of the finished dialog is left to count up.
  static constexpr float TallySeconds = 3.0f;

  AutoplayRun(LevelScene* scene, bool takeSecondChance);

  // The level layer of a scene the level scene made, or none.
  static LevelScene* levelOf(eng::Scene* scene);

  // Before each frame; dt is the frame's time.
  void step(float dt);
  bool isFinished() const { return _finishedFor >= 0.0f; }
  // The end has been on screen for the tally's time.
  bool isTallied() const { return _finishedFor >= TallySeconds; }

  // Prints the result line (with the coins the level paid and its shop's prices)
  // and answers the exit status: 0 won, 1 lost, 2 unfinished.
  int report(float playedSeconds) const;

private:
  eng::RefPtr<LevelScene> _scene;
  LevelAutoPlayer _bot;
  int _levelBonus = 0;
  float _finishedFor = -1.0f;
};

} // namespace ozz
