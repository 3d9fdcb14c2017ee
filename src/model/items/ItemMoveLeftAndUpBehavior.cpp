/*
 * Takes an item left until its distance is used up, then lifts it at the same speed until it
 * passes four fifths of the visible height. The climb begins on the frame after the distance runs
 * out, so no frame moves on both axes.
 */
#include "model/items/ItemMoveLeftAndUpBehavior.h"

#include "base/ScreenMetrics.h"
#include "model/items/BaseItem.h"

namespace ozz {

ItemMoveLeftAndUpBehavior* ItemMoveLeftAndUpBehavior::create(float distance) {
  return autoreleased(new ItemMoveLeftAndUpBehavior(distance));
}

void ItemMoveLeftAndUpBehavior::selfInit(BaseItem* item) {
  item->setDirection(ItemDirectionLeft);
}

void ItemMoveLeftAndUpBehavior::process(BaseItem* item, float dt) {
  float step = item->getSpeed() * dt;
  if (!_climbing) {
    item->offsetPointOnMapX(-step);
    _distanceLeft -= step;
    if (_distanceLeft <= 0.0f) {
      _climbing = true;
    }
    return;
  }
  item->offsetPointOnMapY(step);
  if (item->getPointOnMapY() > eng::ScreenMetrics::getVisibleSize().height * 4.0f / 5.0f) {
    // This may free the behaviour, so what follows touches only the item, through a static
    // function.
    item->setMoveBehavior(nullptr);
    removeItemFromLevel(item);
  }
}

} // namespace ozz
