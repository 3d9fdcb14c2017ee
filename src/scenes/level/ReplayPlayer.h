#pragma once

#include "base/RefPtr.h"
#include "scenes/level/LevelScene.h"
#include "scenes/level/ReplayFile.h"
#include "scenes/level/ReplayHost.h"

#include <string>

namespace ozz {

// Plays a recorded level back: before each fixed step the inputs recorded for
// it go to the screen, after it the level's state is compared with the one
// recorded there. The first difference stops the replay, naming the step and
// the field. The host's recorded answers stand in for the host's own.
class ReplayPlayer {
public:
  // thisVersion is the running game's; a replay of another version that diverges
  // says the game has changed rather than that the replay is wrong.
  ReplayPlayer(LevelScene* scene, ReplayFile file, std::string thisVersion);
  ~ReplayPlayer();
  ReplayPlayer(const ReplayPlayer&) = delete;
  ReplayPlayer& operator=(const ReplayPlayer&) = delete;

  void beforeStep();
  void afterStep();
  // The end step was reached, or the run diverged.
  bool isOver() const { return _diverged || _step >= _file.endStep; }
  bool hasDiverged() const { return _diverged; }
  const std::string& getDivergence() const { return _divergence; }
  unsigned getStep() const { return _step; }
  unsigned getComparedStates() const { return _compared; }
  const ReplayFile& getFile() const { return _file; }

private:
  void compare(const ReplayFile::State& recorded);
  void diverge(const std::string& what);

  eng::RefPtr<LevelScene> _scene;
  ReplayFile _file;
  std::string _thisVersion;
  ReplayHost* _host = nullptr;
  unsigned _step = 0;
  std::size_t _nextInput = 0;
  std::size_t _nextState = 0;
  unsigned _compared = 0;
  bool _diverged = false;
  std::string _divergence;
};

} // namespace ozz
