#pragma once

namespace ozz {

// The code the miner passes to its goblin observers.
struct GoblinUpdateFlag {
  enum : int {
    // A goblin cut the wire; BaseCharacter::getmissedItem is the lost item.
    ItemMissed = 1,
    // A random bag was opened; level-wide prizes are the scene's to apply.
    BonusPulled = 2,
    // A bomb blew up the hooked item; BaseCharacter::getUsingButtonItem says which.
    BombUsed = 4,
  };
};

} // namespace ozz
