#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace ozz {

class LevelScene;

// Each level played follows one seed of its own, drawn when the level starts and
// applied to every random source of the level, so that a replay holding that seed
// rebuilds the start. A session's single seed would give every classic run the
// same layout; a seed a level start draws does not.
class LevelStart {
public:
  using StartListener = std::function<void(std::uint32_t seed)>;
  using EnterListener = std::function<void(LevelScene* scene)>;

  // A level is about to be read: a fresh seed is drawn and applied. The start
  // listener hears it first, while the level left behind is still as it was.
  // Until a session seed is set, levels keep the random sources as they are.
  static void begin();
  // The level about to be read follows this seed (a replay's, or one given).
  static void apply(std::uint32_t seed);
  // The level's screen is set up: what it draws from now on follows its seed
  // again, whatever ran between reading the level and showing it (the screen
  // left behind fading out), and the enter listener hears it.
  static void entered(LevelScene* scene);

  // From now on each level start draws its seed. With a session seed the seeds
  // follow from it, so a session started with one plays the same again; without,
  // they come from the device.
  static void setSessionSeed(std::optional<std::uint32_t> seed);
  static void setListeners(StartListener started, EnterListener entered);
};

} // namespace ozz
