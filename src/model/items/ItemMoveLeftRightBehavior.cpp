#include "model/items/ItemMoveLeftRightBehavior.h"

#include "model/items/BaseItem.h"
#include "model/items/PlayArea.h"

#include <algorithm>

namespace ozz {

ItemMoveLeftRightBehavior::ItemMoveLeftRightBehavior(float minX, float maxX)
    : _minX(std::min(minX, maxX)), _maxX(std::max(minX, maxX)) {}

ItemMoveLeftRightBehavior* ItemMoveLeftRightBehavior::create() {
  float ox = PlayArea::getVisibleOrigin().x;
  float w = PlayArea::getVisibleSize().width;
  return create(ox - PlayArea::OffScreenMargin, ox + w + PlayArea::OffScreenMargin);
}

ItemMoveLeftRightBehavior* ItemMoveLeftRightBehavior::create(float minX, float maxX) {
  return autoreleased(new ItemMoveLeftRightBehavior(minX, maxX));
}

void ItemMoveLeftRightBehavior::selfInit(BaseItem* /*item*/) {}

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
