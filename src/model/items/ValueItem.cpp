/*
 * Fills in weight and gold from the value table, and lets items break through their level or gain
 * gold by eating.
 */
#include "model/items/ValueItem.h"

#include "base/RefPtr.h"
#include "data/InitValueItem.h"
#include "data/ValueTableManager.h"
#include "model/BaseWeapon.h"
#include "model/Level.h"

namespace ozz {

ValueItem::ValueItem() {
  _itemType = ItemTypeValue;
}

void ValueItem::initFromValueTable(ItemID id) {
  _id = id;
  if (InitValueItem* row = ValueTableManager::getInstance()->getInitValueItemByID(id)) {
    _weight = row->getWeight();
    _goldValue = row->getCoin();
  }
}

void ValueItem::explodeThroughLevel() {
  // These references keep the item and its level alive until the call returns, even if the level
  // lets go of the item meanwhile.
  eng::RefPtr<ValueItem> keepSelf(this);
  if (_level != nullptr) {
    eng::RefPtr<Level> keepLevel(_level);
    keepLevel->explodeItemObject(this);
  } else {
    performExplode();
  }
}

bool ValueItem::breakUnderDriller(BaseWeapon* weapon) {
  if (weapon == nullptr || weapon->getID() != WeaponID::Driller || _itemState != ItemStateNormal) {
    return false;
  }
  explodeThroughLevel();
  return true;
}

bool ValueItem::performEatItem(BaseItem* item, float /*unused*/) {
  if (!performEatItem(item)) {
    return false;
  }
  // Prey that is not a ValueItem still counts as eaten but adds no gold here.
  if (auto* prey = dynamic_cast<ValueItem*>(item)) {
    _goldValue += prey->getGoldValue();
  }
  return true;
}

} // namespace ozz
