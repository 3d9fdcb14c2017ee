/*
 * Walks an item back and forth between two x bounds at the item's own speed. The behaviour stores
 * just the bounds; which way to go is read from the item's direction, which is flipped at each
 * end. The step is a static function so that the zigzag walk can use the same turning rule.
 */
#include "model/items/ItemMoveLeftRightBehavior.h"

#include "base/ScreenMetrics.h"
#include "model/items/BaseItem.h"

#include <algorithm>

namespace ozz {

ItemMoveLeftRightBehavior::ItemMoveLeftRightBehavior(float minX, float maxX)
    : _minX(std::min(minX, maxX)), _maxX(std::max(minX, maxX)) {}

ItemMoveLeftRightBehavior* ItemMoveLeftRightBehavior::create() {
  float ox = eng::ScreenMetrics::getVisibleOrigin().x;
  float w = eng::ScreenMetrics::getVisibleSize().width;
  // With an origin of 0 and a width of 960 the walk runs from -192 to 1152, so the item turns out
  // of sight.
  return create(ox - OffScreenMargin, ox + w + OffScreenMargin);
}

ItemMoveLeftRightBehavior* ItemMoveLeftRightBehavior::create(float minX, float maxX) {
  return autoreleased(new ItemMoveLeftRightBehavior(minX, maxX));
}

void ItemMoveLeftRightBehavior::selfInit(BaseItem* /*item*/) {}

// Turns the item itself but leaves storing the returned x to the caller. Overshoot is dropped, not
// reflected: x 5, step 8 and minX 0 give 0. An item beyond a bound and still heading outwards is
// brought back to that bound in one step. minX must not exceed maxX.
float ItemMoveLeftRightBehavior::stepBetween(BaseItem* item, float step, float minX, float maxX) {
  float x = item->getPointOnMapX();
  if (item->getDirection() == ItemDirectionLeft) {
    x -= step;
    if (x <= minX) {
      item->setDirection(ItemDirectionRight);
      x = minX;
    }
  } else {
    x += step;
    if (x >= maxX) {
      item->setDirection(ItemDirectionLeft);
      x = maxX;
    }
  }
  return x;
}

void ItemMoveLeftRightBehavior::process(BaseItem* item, float dt) {
  item->setPointOnMapX(stepBetween(item, item->getSpeed() * dt, _minX, _maxX));
}

} // namespace ozz
