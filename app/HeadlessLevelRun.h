#pragma once

class RunOptions;
struct ReplayHooks;

namespace ozz {
class LevelScene;
}

// A level played with no window: frames are stepped at a fixed rate, the bot
// playing before each when asked, until the snapshot is written and, for a bot,
// the result is tallied, or the level leaves the screen.
class HeadlessLevelRun {
public:
  // The exit status: the bot's result, or whether the snapshot was written.
  static int play(const RunOptions& options, ozz::LevelScene* scene, const ReplayHooks& replay);
};
