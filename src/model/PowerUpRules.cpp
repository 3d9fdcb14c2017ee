/*
 * Turns a power-up id into calls on the miner or the level. It keeps no state of its own: each
 * function picks a branch by id, and an id without a branch changes nothing.
 */
#include "model/PowerUpRules.h"

#include "model/BaseCharacter.h"
#include "model/BigDigTool.h"
#include "model/Level.h"

namespace ozz {

// The level may be null; the two purchases that need one, ScaleItem and CleanDiamond, then have no
// effect.
void PowerUpRules::applyLevelShopItem(ItemID id, BaseCharacter& character, Level* level) {
  switch (id) {
  case ItemID::SmallBomb:
  case ItemID::Pudding:
  case ItemID::AntiToxic:
    character.increaseButtonItemByID(id, 1);
    break;
  case ItemID::MoreTime:
    // The time lives in two places, the progress counter and the remaining time, and both must
    // grow by the same 20 seconds to stay in step.
    character.getProgressChallenge()->increaseTargetOfObjByID(ItemID::ChallengeTime,
                                                              MoreTimeSeconds);
    character.setRemainingTime(character.getRemainingTime() + MoreTimeSeconds);
    break;
  case ItemID::ScaleItem:
    if (level != nullptr) {
      level->setIsScaleItem(true);
    }
    break;
  case ItemID::Strength:
    character.setStrongValue(character.getStrongValue() + BoughtStrength);
    character.setIsStrong(true);
    break;
  case ItemID::BigDigTool: {
    BigDigTool* tool = BigDigTool::create();
    character.addWeapon(tool);
    tool->setOwner(&character);
    break;
  }
  case ItemID::FastWeapon:
    character.updateWeaponWSpeed(SpeedFactor);
    break;
  case ItemID::FastVehicle:
    character.updateVehicleSpeed(SpeedFactor);
    break;
  case ItemID::CleanDiamond:
    if (level != nullptr) {
      level->setIsCleanDiamond(true);
    }
    break;
  case ItemID::Lucky:
    character.setIsLucky(true);
    break;
  case ItemID::Oil:
    character.setIsOil(true);
    break;
  default:
    break;
  }
}

// The bonus id is a plain int, so it is compared with the ids converted by toInt.
void PowerUpRules::applyLevelPrize(int bonusId, Level& level) {
  if (bonusId == toInt(ItemID::HideObstacleItem)) {
    level.hideAllObstableItems(LevelPrizeSeconds);
  } else if (bonusId == toInt(ItemID::ChangeItem)) {
    level.changeItems();
  } else if (bonusId == toInt(ItemID::Fever)) {
    level.changeAllItemsTo(ItemID::BigGold, LevelPrizeSeconds);
  }
}

// Only the big bomb also scares the animals, and it does so after the blast.
void PowerUpRules::applyBomb(ItemID bomb, const eng::Vec2& hook, Level& level) {
  if (bomb == ItemID::SmallBomb) {
    level.explodeItems(hook, SmallBombRadius);
  } else if (bomb == ItemID::BigBomb) {
    level.explodeItems(hook, BigBombRadius);
    level.scareAllAnimals();
  }
}

} // namespace ozz
