#pragma once

#include "base/RefPtr.h"
#include "scenes/level/LevelScene.h"
#include "scenes/level/ReplayFile.h"
#include "scenes/level/ReplayHost.h"

#include <string>

namespace ozz {

// Records a level while it is played: every touch and key handed to the screen,
// with the step it came before, what the host answered and in which step, and the
// level's state once a second. Call
// afterStep() after each fixed step; finish() when the run is over.
class ReplayRecorder {
public:
  // Replays kept in a folder; the oldest go first.
  static constexpr std::size_t KeptReplays = 20;

  // `header` holds the version, level, seed and start; the recorder hears input
  // from now on, until it goes.
  ReplayRecorder(LevelScene* scene, ReplayFile header);
  ~ReplayRecorder();
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;

  void afterStep();
  // Adds the last state and the end, and stops listening.
  const ReplayFile& finish(int exitStatus);
  // For a level left while it ran on (a screen change fades it out): the run ends
  // at its last recorded state, whose step a replay reaches without the leaving,
  // and its status is that state's outcome. False when no state was recorded yet.
  bool finishAtLastState();
  bool isFinished() const { return _finished; }
  const ReplayFile& getFile() const { return _file; }
  unsigned getStep() const { return _step; }

  // Writes the replay into folder (made if need be) and drops the oldest beyond
  // KeptReplays; the path written, or empty (logged) when it could not be.
  static std::string save(const ReplayFile& file, const std::string& folder);

private:
  void stopListening();

  eng::RefPtr<LevelScene> _scene;
  ReplayHost* _host = nullptr;
  ReplayFile _file;
  unsigned _step = 0;
  bool _listening = false;
  bool _finished = false;
  std::string _outcomeAtLastState;
};

} // namespace ozz
