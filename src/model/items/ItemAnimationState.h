#pragma once

namespace ozz {

// The animation an item's view shows. 4 is unused.
enum ItemAnimationState : int {
  ItemAnimationIdle = 0,
  ItemAnimationMove = 1,
  ItemAnimationScared = 2,
  ItemAnimationCatched = 3,
  ItemAnimationEat = 5,
  ItemAnimationSleep = 6,
  ItemAnimationAppear = 7,
  ItemAnimationProduce = 8,
  ItemAnimationExplode = 9,
};

} // namespace ozz
