/*
 * Loads table values and lets breakUnderDriller decide how a touch ends.
 */
#include "model/items/BigStone.h"

namespace ozz {

BigStone::BigStone() {
  initFromValueTable(ItemID::BigStone);
}

BigStone* BigStone::create() {
  return eng::createCounted<BigStone>();
}

std::string BigStone::getSoundCollision() {
  return "sounds/collision_metals.ogg";
}

void BigStone::performBeCatchedByWeapon(BaseWeapon* weapon) {
  // True means the touch is already dealt with, so the normal catch must not follow.
  if (!breakUnderDriller(weapon)) {
    ValueItem::performBeCatchedByWeapon(weapon);
  }
}

} // namespace ozz
