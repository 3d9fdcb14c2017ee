#pragma once

namespace ozz {

// The code a tool passes to its observers: one per notification, never combined.
struct WeaponUpdateFlag {
  enum : int {
    StateChanged = 1,
    LaserChanged = 2,
    ItemExploded = 4,
    // Sent while the lost item is still on the hook.
    WireCut = 8,
    GoblinDestroyed = 16,
  };
};

} // namespace ozz
