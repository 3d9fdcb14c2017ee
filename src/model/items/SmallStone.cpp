/*
 * Lets the driller break the stone first and runs the usual catch only when nothing broke, so one
 * touch never does both.
 */
#include "model/items/SmallStone.h"

namespace ozz {

SmallStone::SmallStone() {
  initFromValueTable(ItemID::SmallStone);
}

SmallStone* SmallStone::create() {
  return eng::createCounted<SmallStone>();
}

std::string SmallStone::getSoundCollision() {
  return "sounds/collision_metals.ogg";
}

void SmallStone::performBeCatchedByWeapon(BaseWeapon* weapon) {
  if (!breakUnderDriller(weapon)) {
    ValueItem::performBeCatchedByWeapon(weapon);
  }
}

} // namespace ozz
