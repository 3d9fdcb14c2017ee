#include "model/items/BigStone.h"

#include "base/RefPtr.h"
#include "model/BaseWeapon.h"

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
  if (weapon == nullptr || weapon->getID() != WeaponID::Driller || _itemState != ItemStateNormal) {
    ValueItem::performBeCatchedByWeapon(weapon);
    return;
  }
  // The driller breaks stones instead of pulling them up; the level takes the
  // exploded stone off the map once the touch is handled.
  eng::RefPtr<BigStone> keepSelf(this);
  performExplode();
}

} // namespace ozz
