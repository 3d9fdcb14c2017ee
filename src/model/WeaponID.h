/*
 * Tells the digging tools apart; SmallDigTool sets SmallDig in its constructor.
 */
#pragma once

namespace ozz {

enum class WeaponID : int {
  SmallDig = 0,
  BigDig = 1,
  Driller = 2,
};

} // namespace ozz
