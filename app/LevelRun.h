#pragma once

#include <cstdint>

class RunOptions;

namespace eng {
class Node;
class Scene;
} // namespace eng

// One level on its own, arcade or the first of a classic run: the record is set
// to it, the files it needs are checked, and it is played headless or in a
// window, by the player or a bot. Home, Next and Replay go on through the
// loading scene in a window.
class LevelRun {
public:
  // The exit status: the bot's result, or a failure when the level could not
  // be played.
  static int play(const RunOptions& options);

private:
  static void prepareRecord(const RunOptions& options, std::uint32_t seed);
  // The player is told, briefly, and the program leaves.
  static eng::Scene* makeLoadFailureScene(const RunOptions& options);
  static int playInWindow(const RunOptions& options, eng::Node* timers);
};
