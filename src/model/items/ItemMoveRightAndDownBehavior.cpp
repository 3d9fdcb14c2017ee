/*
 * Moves an item right until its distance is used up, then down until it is below the visible area
 * by the margin.
 */
#include "model/items/ItemMoveRightAndDownBehavior.h"

#include "base/ScreenMetrics.h"
#include "model/items/BaseItem.h"

namespace ozz {

ItemMoveRightAndDownBehavior* ItemMoveRightAndDownBehavior::create(float distance) {
  return autoreleased(new ItemMoveRightAndDownBehavior(distance));
}

void ItemMoveRightAndDownBehavior::selfInit(BaseItem* item) {
  item->setDirection(ItemDirectionRight);
}

void ItemMoveRightAndDownBehavior::process(BaseItem* item, float dt) {
  float step = item->getSpeed() * dt;
  if (!_descending) {
    item->offsetPointOnMapX(step);
    // The last step is not trimmed: distance 12 with step 5 leaves 7, 2, then -3, so the item
    // walks 15 and sinks from the next frame.
    _distanceLeft -= step;
    if (_distanceLeft <= 0.0f) {
      _descending = true;
    }
    return;
  }
  item->offsetPointOnMapY(-step);
  if (item->getPointOnMapY() < eng::ScreenMetrics::getVisibleOrigin().y - OffScreenMargin) {
    item->setMoveBehavior(nullptr);
    removeItemFromLevel(item);
  }
}

} // namespace ozz
