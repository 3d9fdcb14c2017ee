#pragma once

namespace ozz {

// A brick cracks at the first touch and breaks at the second.
enum ItemBrickStatus : int {
  ItemBrickNormal = 0,
  ItemBrickCracked = 1,
  ItemBrickBroken = 2,
};

} // namespace ozz
