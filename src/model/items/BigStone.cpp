#include "model/items/BigStone.h"

#include "base/RefPtr.h"
#include "model/BaseWeapon.h"
#include "model/Level.h"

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
  // The driller breaks stones instead of pulling them up.
  eng::RefPtr<BigStone> keepSelf(this);
  if (_level != nullptr) {
    eng::RefPtr<Level> keepLevel(_level);
    keepLevel->explodeItemObject(this);
  } else {
    performExplode();
  }
}

} // namespace ozz
