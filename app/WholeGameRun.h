#pragma once

class RunOptions;

// The whole game, from the start-up screen on, in a window, headless or driven
// by a script. Headless, frames are stepped at a fixed rate until the snapshot
// is written or the game ends.
class WholeGameRun {
public:
  // The exit status: a script's failing step is a loss, a snapshot not written
  // or a game that could not start a failure.
  static int play(const RunOptions& options);

private:
  static int stepHeadless(const RunOptions& options);
  static void runWindow(const RunOptions& options);
};
