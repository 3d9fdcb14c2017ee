#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What the command line asks of a run: the whole game or one level, in a window
// or headless, played by the player, a bot or a script, and what to record.
class RunOptions {
public:
  static constexpr float FrameSeconds = 1.0f / 60.0f;
  // A level never lasts this long; a bot that gets stuck still ends.
  static constexpr float MaxHeadlessSeconds = 900.0f;

  // The options of a command line, or none when it asks for something no run
  // can do; the usage is then printed.
  static std::optional<RunOptions> parse(int argc, char** argv);
  static void printUsage();

  // With a seed every random source of the run follows it; without, the clock.
  std::uint32_t applySeed() const;

  bool arcade = true;
  int level = 0;
  bool headless = false;
  bool autoplay = false;
  bool secondChance = false;
  bool verbose = false;
  std::optional<std::uint32_t> seed;
  std::string snapshot;
  float snapshotAt = -1.0f;
  std::string script;
  std::string replay;
  bool window = false;
  std::string renderer;
  int width = 1280;
  int height = 768;
  // --size was given: it wins over the size the window had last time.
  bool sizeGiven = false;
};
