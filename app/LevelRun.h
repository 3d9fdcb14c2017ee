#pragma once

#include "scenes/level/ReplayFile.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class RunOptions;
struct ReplayHooks;

namespace eng {
class Node;
class Scene;
} // namespace eng

namespace ozz {
class LevelScene;
class ReplayPlayer;
class ReplayRecorder;
} // namespace ozz

// One level on its own, arcade or the first of a classic run: the record is set
// to it, the files it needs are checked, and it is played headless or in a
// window, by the player, a bot or a replay. Home, Next and Replay go on through
// the loading scene in a window. Every level played but a replay is recorded
// as a replay in the folder replays.
class LevelRun {
public:
  // The exit status: the bot's result, or a failure when the level could not
  // be played.
  static int play(const RunOptions& options, const std::optional<ozz::ReplayFile>& replay,
                  const std::string& replays);

private:
  static void prepareRecord(const RunOptions& options, std::uint32_t seed);
  // The replay's verdict: its recorded status when it played back the same, else
  // what went wrong, named.
  static int replayVerdict(const ozz::ReplayPlayer& player, ozz::LevelScene* scene);
  // The player is told, briefly, and the program leaves.
  static eng::Scene* makeLoadFailureScene(const RunOptions& options);
  static int playInWindow(const RunOptions& options, eng::Node* timers,
                          const std::optional<ozz::ReplayFile>& replay,
                          const ozz::ReplayFile& header,
                          std::unique_ptr<ozz::ReplayRecorder>& recorder);
};
