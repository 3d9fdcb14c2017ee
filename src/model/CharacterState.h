#pragma once

namespace ozz {

// The miner's pose; the view plays the skeletal animation named by
// BaseCharacter::getNowSpineState.
enum class CharacterState : int {
  Normal = 0,
  Stunned = 1,
  Pulling = 2,
  PullingHeavy = 3,
  Cold = 4,
  ThrowingBomb = 5,
  ThrowingCheese = 6,
  PoweringUp = 7,
  Poisoned = 8,
  Victory = 9,
  Shooting = 10,
  Strong = 11,
};

} // namespace ozz
