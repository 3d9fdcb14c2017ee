#include "model/items/SmallStone.h"

#include "base/RefPtr.h"
#include "model/BaseWeapon.h"
#include "model/Level.h"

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
  // The driller breaks stones instead of pulling them up.
  eng::RefPtr<SmallStone> keepSelf(this);
  if (_level != nullptr) {
    eng::RefPtr<Level> keepLevel(_level);
    keepLevel->explodeItemObject(this);
  } else {
    performExplode();
  }
}

} // namespace ozz
