#include "model/items/ItemMoveBehavior.h"

#include "base/RefPtr.h"
#include "model/items/BaseItem.h"

namespace ozz {

void ItemMoveBehavior::selfInit(BaseItem* /*item*/) {}

void ItemMoveBehavior::removeItemFromLevel(BaseItem* item) {
  eng::RefPtr<BaseItem> keepAlive(item);
  item->removeFromLevel();
}

} // namespace ozz
