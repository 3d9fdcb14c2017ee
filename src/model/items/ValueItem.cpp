#include "model/items/ValueItem.h"

#include "data/InitValueItem.h"
#include "data/ValueTableManager.h"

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

bool ValueItem::performEatItem(BaseItem* item, float /*unused*/) {
  if (!performEatItem(item)) {
    return false;
  }
  if (auto* prey = dynamic_cast<ValueItem*>(item)) {
    _goldValue += prey->getGoldValue();
  }
  return true;
}

} // namespace ozz
