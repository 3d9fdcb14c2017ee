/*
 * Shared defaults for the movement strategies: an empty setup step, and one way to take an item
 * out of play.
 */
#include "model/items/ItemMoveBehavior.h"

#include "base/RefPtr.h"
#include "model/Level.h"
#include "model/items/BaseItem.h"

namespace ozz {

void ItemMoveBehavior::selfInit(BaseItem* /*item*/) {}

void ItemMoveBehavior::removeItemFromLevel(BaseItem* item) {
  // Removal may drop the last reference to the item or its level, so both are held until the call
  // returns.
  eng::RefPtr<BaseItem> keepAlive(item);
  if (Level* level = item->getLevel()) {
    eng::RefPtr<Level> keepLevel(level);
    keepLevel->removeItemObject(item);
  } else {
    item->removeFromLevel();
  }
}

} // namespace ozz
