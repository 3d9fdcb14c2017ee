/*
 * Keeps the seed of the level being started in one state shared by all calls. Once setSessionSeed
 * has switched drawing on, begin picks a seed, tells the start listener and applies it. The
 * level's entry then sets the same seed again.
 */
#include "scenes/level/LevelStart.h"

#include "core/GameUtils.h"

#include <random>
#include <utility>

namespace ozz {

namespace {

struct StartState {
  bool drawing = false;
  std::optional<std::mt19937> sessionSeeds;
  std::optional<std::uint32_t> pendingSeed;
  LevelStart::StartListener started;
  LevelStart::EnterListener entered;
};

StartState& state() {
  static StartState held;
  return held;
}

} // namespace

void LevelStart::begin() {
  StartState& s = state();
  if (!s.drawing) {
    return;
  }
  std::uint32_t seed =
      s.sessionSeeds ? static_cast<std::uint32_t>((*s.sessionSeeds)()) : std::random_device{}();
  if (s.started) {
    s.started(seed);
  }
  apply(seed);
}

void LevelStart::apply(std::uint32_t seed) {
  state().pendingSeed = seed;
  GameUtils::setRunSeed(seed);
}

void LevelStart::entered(LevelScene* scene) {
  StartState& s = state();
  if (!s.pendingSeed) {
    return;
  }
  GameUtils::setRunSeed(*s.pendingSeed);
  // Cleared before the listener runs, so one start is announced once and a further entry without a
  // new seed does nothing.
  s.pendingSeed.reset();
  if (s.entered) {
    s.entered(scene);
  }
}

// Passing no seed drops an earlier session generator, and later starts draw from the device.
void LevelStart::setSessionSeed(std::optional<std::uint32_t> seed) {
  state().drawing = true;
  state().sessionSeeds.reset();
  if (seed) {
    state().sessionSeeds.emplace(*seed);
  }
}

void LevelStart::setListeners(StartListener started, EnterListener entered) {
  state().started = std::move(started);
  state().entered = std::move(entered);
}

} // namespace ozz
