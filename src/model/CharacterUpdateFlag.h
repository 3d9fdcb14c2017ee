#pragma once

namespace ozz {

// The code the miner passes to its observers, one per notification.
struct CharacterUpdateFlag {
  enum : int {
    StateChanged = 1,
    HatChanged = 2,
    ShirtChanged = 4,
    WeaponAdded = 16,
    VehicleChanged = 32,
    // Details through BaseCharacter::getBonusJustPull.
    BonusPulled = 64,
    ButtonItemUsed = 128,
    GoblinAttack = 256,
    ToxicChanged = 512,
    // The level scene answers with BaseCharacter::checkLevelMission.
    CheckMission = 1024,
    MissionChecked = 2048,
    WeaponGained = 8192,
  };
};

} // namespace ozz
