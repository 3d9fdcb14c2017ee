#pragma once

#include "support/ModelLevelBot.h"

#include <cstdint>
#include <string>

namespace ozz {

// Plays levels one after another in this process, each through the real level
// screen with the screen bot, headless and without drawing, or in the model alone
// with the model bot, each from the run seed it is given.
class ScreenLevelRun {
public:
  struct Played {
    // "won gold g/t", "lost gold g/t", "unfinished" or "unplayable".
    std::string result;
    // What a level not won was short of, and the time or taps left.
    std::string left;
    // The replay kept of a level not won, when a folder was given.
    std::string replay;
  };

  // The headless director, the player's record and the sprite sheets; false (with
  // a line on the error output) when there is no headless display.
  static bool setUp();
  static void tearDown();

  // A level played by the screen bot, its replay kept in `replays` (when not
  // empty) if it is not won. The screen is let go afterwards.
  static Played play(bool arcade, int level, std::uint32_t seed, const std::string& replays);
  // The same level and seed played by the model bot.
  static test::ModelLevelBot::Outcome playModel(bool arcade, int level, std::uint32_t seed);

private:
  // The record set for the level and its seed applied, as a level started with a
  // seed from the command line.
  static void prepare(bool arcade, int level, std::uint32_t seed);
};

} // namespace ozz
