#pragma once

namespace ozz {

// How an item's view animates it.
enum ItemAnimationType : int {
  ItemAnimationTypeNone = 0,
  ItemAnimationTypeFrames = 1,
  ItemAnimationTypeSkeletal = 2,
  ItemAnimationTypeArmature = 3,
};

} // namespace ozz
