#include "model/items/SmallStone.h"

#include "base/RefPtr.h"
#include "model/BaseWeapon.h"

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
  if (weapon == nullptr || weapon->getID() != WeaponID::Driller || _itemState != ItemStateNormal) {
    ValueItem::performBeCatchedByWeapon(weapon);
    return;
  }
  // The driller breaks stones instead of pulling them up; the level takes the
  // exploded stone off the map once the touch is handled.
  eng::RefPtr<SmallStone> keepSelf(this);
  performExplode();
}

} // namespace ozz
