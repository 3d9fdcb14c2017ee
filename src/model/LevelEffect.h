#pragma once

namespace ozz {

// The level-wide happening the level view draws after a LevelChangedEffect
// notification; the level's effect points say where.
enum class LevelEffect : int {
  None = 0,
  Change = 1,
  Hide = 2,
  Fever = 3,
  Weapon = 4,
  AttackDragon = 5,
  Explode = 6,
  ClockHiding = 7,
  ClockShowing = 8,
  DarkGoldShadow = 9,
  DarkGoldLightUp = 10,
  SpiderGrid = 11,
  PoisonGrid = 12,
  LavaSmoke = 13,
};

} // namespace ozz
