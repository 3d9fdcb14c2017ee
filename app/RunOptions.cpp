/*
 * Turns the command line into one checked set of options and seeds the run's randomness from them.
 * Parsing has two stages: the loop refuses unknown, incomplete or out-of-range arguments, and the
 * tests after it refuse combinations no run supports. Those tests use the defaults as marks for
 * "not given": level 0, an empty string, a snapshot time of -1. Since they come last, options may
 * stand in any order, and a repeated one keeps its last value.
 */
#include "RunOptions.h"

#include "base/Random.h"
#include "core/GameUtils.h"
#include "scenes/level/LevelStart.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

// A whole decimal number within [minimum, maximum]; anything else, an overflow
// included, is refused rather than wrapped into some other level or seed.
bool parseInt(const char* text, long long minimum, long long maximum, long long& out) {
  char* end = nullptr;
  // strtoll sets errno on overflow but does not clear it on success, so a stale ERANGE would
  // refuse a good number.
  errno = 0;
  long long value = std::strtoll(text, &end, 10);
  // Text with no digits leaves end at its start, and trailing characters leave it short of the
  // terminator, so "abc" and "12a" are both refused.
  if (end == text || *end != '\0' || errno == ERANGE || value < minimum || value > maximum) {
    return false;
  }
  out = value;
  return true;
}

// "WIDTHxHEIGHT" in pixels, each side within what a display could be.
bool parseSize(const std::string& text, int& width, int& height) {
  // Splits at the first x: 1280x768 gives 1280 and 768, while 1280x768x2 leaves 768x2 on the
  // right, which parseInt refuses.
  std::size_t x = text.find('x');
  if (x == std::string::npos) {
    return false;
  }
  long long w = 0;
  long long h = 0;
  std::string left = text.substr(0, x);
  std::string right = text.substr(x + 1);
  if (!parseInt(left.c_str(), 64, 16384, w) || !parseInt(right.c_str(), 64, 16384, h)) {
    return false;
  }
  // Written only once both sides have passed, so a refused size leaves width and height as they
  // were. With 16384 as the most, the casts cannot overflow.
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

} // namespace

void RunOptions::printUsage() {
  std::fprintf(
      stderr, "usage: ozzard [--headless --snapshot FILE --at SECONDS] [--verbose]\n"
              "       ozzard --script FILE [--headless] [--seed S] [--verbose]\n"
              "       ozzard (--level N | --classic N) [--headless] [--autoplay] [--seed S]\n"
              "              [--second-chance] [--verbose] [--snapshot FILE --at SECONDS]\n"
              "       any of them with [--size WIDTHxHEIGHT] [--renderer NAME] (in a window)\n"
              "  (no level)       the game from its start-up screen and home screen\n"
              "  --level N        play arcade level N in a window\n"
              "  --classic N      play classic level N (the first level of a run)\n"
              "  --headless       no window: frames are stepped at 60 per second\n"
              "  --autoplay       a bot plays; the result is printed and is the exit status\n"
              "                   (0 won, 1 lost, 2 the level could not be played)\n"
              "  --second-chance  the bot buys a classic second chance when it can\n"
              "  --verbose        keep the game's log on a headless run\n"
              "  --snapshot FILE  write a PNG of the screen at --at SECONDS of play\n"
              "  --script FILE    the game from its start, driven by the steps of FILE; the\n"
              "                   exit status is 1 and the failing step is printed when one fails\n"
              "  --size WxH       the frame in pixels (headless) or the window's size (over\n"
              "                   the size it had last time)\n"
              "  --renderer NAME  the window's SDL renderer: software, opengl, opengles2, ...\n"
              "                   (default: the best accelerated one, else software)\n"
              "  F11, Alt+Enter   full screen on and off in a window\n");
  std::fprintf(stderr, "       ozzard --replay FILE [--window] [--verbose]\n"
                       "  --replay FILE    a recorded level played again, headless (--window:\n"
                       "                   in a window), to the recorded result and exit status;\n"
                       "                   exit status 3 and the step where it diverged if not\n");
}

std::optional<RunOptions> RunOptions::parse(int argc, char** argv) {
  RunOptions options;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // An option that stands last without its value matches no branch that needs one and ends in
    // the final refusal.
    bool hasValue = i + 1 < argc;
    long long number = 0;
    if ((arg == "--level" || arg == "--classic") && hasValue &&
        parseInt(argv[i + 1], 1, std::numeric_limits<int>::max(), number)) {
      // The smallest level taken is 1, which keeps 0 free to mean that no level was given. A bad
      // number fails the whole condition and falls through to the final refusal.
      options.arcade = arg == "--level";
      options.level = static_cast<int>(number);
      ++i;
    } else if (arg == "--seed" && hasValue &&
               parseInt(argv[i + 1], 0, std::numeric_limits<std::uint32_t>::max(), number)) {
      options.seed = static_cast<std::uint32_t>(number);
      ++i;
    } else if (arg == "--script" && hasValue) {
      options.script = argv[++i];
    } else if (arg == "--replay" && hasValue) {
      options.replay = argv[++i];
    } else if (arg == "--window") {
      options.window = true;
    } else if (arg == "--snapshot" && hasValue) {
      options.snapshot = argv[++i];
    } else if (arg == "--at" && hasValue) {
      char* end = nullptr;
      options.snapshotAt = std::strtof(argv[i + 1], &end);
      // The negated comparison also refuses NaN, which strtof can read from text and which a plain
      // test for less than zero would let through. With the cap at 900, a time of 900 is taken and
      // 901 is not.
      if (end == argv[i + 1] || *end != '\0' || !(options.snapshotAt >= 0.0f) ||
          options.snapshotAt > MaxHeadlessSeconds) {
        return std::nullopt;
      }
      ++i;
    } else if (arg == "--renderer" && hasValue) {
      options.renderer = argv[++i];
    } else if (arg == "--size" && hasValue) {
      if (!parseSize(argv[i + 1], options.width, options.height)) {
        return std::nullopt;
      }
      options.sizeGiven = true;
      ++i;
    } else if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--autoplay") {
      options.autoplay = true;
    } else if (arg == "--verbose") {
      options.verbose = true;
    } else if (arg == "--second-chance") {
      options.secondChance = true;
    } else {
      return std::nullopt;
    }
  }
  // The game's own start has no bot, and headless it is only there to be looked at.
  bool levelOnly = options.autoplay || options.secondChance;
  // Headless with neither a snapshot nor a script is refused below only when no level is given
  // either.
  bool idleHeadless = options.headless && options.snapshot.empty() && options.script.empty();
  bool scripted = !options.script.empty();
  if (!options.replay.empty()) {
    // A replay brings its own level and seed and is played by its own inputs.
    bool alone = options.level == 0 && !scripted && !levelOnly && !options.headless &&
                 !options.seed && options.snapshot.empty() &&
                 (options.renderer.empty() || options.window);
    // --size and --verbose may go with a replay, and --renderer only together with --window.
    if (!alone) {
      return std::nullopt;
    }
    // --headless was refused above, so the mode follows --window alone: --replay FILE by itself
    // runs headless.
    options.headless = !options.window;
    return options;
  }
  // Outside replays --window is refused. A snapshot without --at still has the time -1 and is
  // refused, as are a bot without a level, a script with a level or a snapshot, and a renderer for
  // a headless run.
  if (options.window || (options.level == 0 && (levelOnly || idleHeadless)) ||
      (scripted && options.level != 0) || (scripted && !options.snapshot.empty()) ||
      (!options.snapshot.empty() && options.snapshotAt < 0.0f) ||
      (options.headless && !options.renderer.empty())) {
    return std::nullopt;
  }
  return options;
}

std::uint32_t RunOptions::applySeed() const {
  // The optional is handed on as it is, empty when no --seed was given.
  ozz::LevelStart::setSessionSeed(seed);
  if (seed) {
    ozz::GameUtils::setRunSeed(*seed);
    return *seed;
  }
  auto clockSeed = ozz::GameUtils::fineClockSeed();
  // Without a seed only the engine's generator is seeded here, and setRunSeed is not called. The
  // clock value is returned so that the caller can still learn which seed was used.
  eng::Random::seed(clockSeed);
  return clockSeed;
}
