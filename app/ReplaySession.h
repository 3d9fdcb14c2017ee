#pragma once

#include "scenes/level/ReplayFile.h"
#include "scenes/level/ReplayRecorder.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace ozz {

class LevelScene;

// Records every level a session plays, whichever way it was reached (home, the
// map, Next, Replay): each level start's seed and the record it starts from are
// taken when the level is read, its inputs and states from its first step on, and
// the replay is written when the level is left. Call beforeStep() and afterStep()
// around each fixed step.
class ReplaySession {
public:
  explicit ReplaySession(std::string folder);
  ~ReplaySession();
  ReplaySession(const ReplaySession&) = delete;
  ReplaySession& operator=(const ReplaySession&) = delete;

  // A level already set up and about to take its first step, with what it started
  // from; the levels after it are found by themselves.
  void startWith(ReplayFile header, LevelScene* scene);
  void beforeStep();
  void afterStep();

private:
  void levelStarting(std::uint32_t seed);
  void levelEntered(LevelScene* scene);
  void finishLevel();

  std::string _folder;
  std::optional<ReplayFile> _header;
  LevelScene* _entered = nullptr;
  std::unique_ptr<ReplayRecorder> _recorder;
  LevelScene* _recorded = nullptr;
};

} // namespace ozz
