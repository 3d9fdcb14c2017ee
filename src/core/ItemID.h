#pragma once

namespace ozz {

// One number space for catchable items, power-ups and challenge counters. Values
// come from level, shop and table files, so any int is a valid ItemID; None (-1)
// is what a failed pick or an empty outcome carries.
enum class ItemID : int {
  None = -1,

  BigStone = 101,
  SmallStone = 102,
  MediumGold = 103,
  BigGold = 104,
  SmallGold = 105,
  Ruby = 106,
  Diamond = 107,
  Bone = 108,
  GoldenEgg = 109,
  MineCartDiamond = 110,
  MineCartRuby = 111,
  NormalGold = 112,

  Bomb = 200,
  SmallBomb = 201,
  BigBomb = 202,
  Pudding = 203,
  AntiToxic = 204,
  MoreTime = 205,
  ScaleItem = 206,
  Strength = 207,
  BigDigTool = 208,
  FastWeapon = 209,
  FastVehicle = 210,
  CleanDiamond = 211,
  Lucky = 212,
  Fever = 213,
  Oil = 216,
  HideObstacleItem = 217,
  Laser = 218,
  ChangeItem = 219,
  BubbleItem = 220,
  ObstacleBrick = 221,
  ObstacleStone = 222,
  SpiderGrid = 223,
  ObstacleItem = 224,
  PoisonGrid = 225,

  ChapterItem = 301,
  Mushroom = 302,
  AlarmClock = 303,
  ToxicGold = 304,
  DarkGold = 305,
  GoblinGold = 306,

  RandomItem = 401,

  ChallengeTime = 501,
  ChallengeGold = 502,
  BonusGold = 503,
  LoseGold = 504,
  ChallengeTouches = 505,
  BonusCoin = 506,

  Mouse = 601,
  ThiefMouse = 602,
  Mole = 603,
  Worm = 604,
  Shark = 605,
  Chicken = 606,
  Dragon = 607,
  DragonTarget = 608,

  Volcano = 701,
  WeaponItem = 702,
  Hole = 703,
  Lava = 704,
  Mound = 705,
};

constexpr int toInt(ItemID id) {
  return static_cast<int>(id);
}
constexpr ItemID toItemID(int value) {
  return static_cast<ItemID>(value);
}

} // namespace ozz
