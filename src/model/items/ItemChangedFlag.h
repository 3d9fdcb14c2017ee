#pragma once

namespace ozz {

// Bits of an item's pending change set; each names the view operation that
// handles it.
enum ItemChangedFlag : int {
  ItemChangedRemoveFromLevel = 0x1,
  ItemChangedBeCatched = 0x2,
  ItemChangedCatchedItem = 0x4,
  ItemChangedDirection = 0x8,
  ItemChangedAnimation = 0x10,
  ItemChangedAttached = 0x20,
  ItemChangedDetached = 0x40,
  ItemChangedDrawed = 0x80,
  ItemChangedBeExploded = 0x100,
  ItemChangedVisible = 0x200,
  ItemChangedSprite = 0x400,
  ItemChangedBeEaten = 0x800,
  ItemChangedAteItem = 0x1000,
  ItemChangedBeScared = 0x2000,
  ItemChangedProduced = 0x4000,
  ItemChangedBeAttacked = 0x8000,
  ItemChangedEffect = 0x10000,
  ItemChangedScale = 0x20000,
};

} // namespace ozz
