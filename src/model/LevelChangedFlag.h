#pragma once

namespace ozz {

// Bits of the flags a level passes to its observers.
enum LevelChangedFlag : int {
  // An item came into play; the level's just-added item is the one.
  LevelChangedPushItem = 1,
  // An effect was applied; the level's applied effect and points describe it.
  LevelChangedEffect = 2,
};

} // namespace ozz
