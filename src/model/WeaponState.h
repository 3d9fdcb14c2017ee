#pragma once

namespace ozz {

enum class WeaponState : int {
  // Fully wound in; passes at once to Swinging when the miner ends the pull.
  Idle = 0,
  Swinging = 1,
  Pulling = 2,
  Shooting = 3,
};

} // namespace ozz
