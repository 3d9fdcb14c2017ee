#include "model/items/ItemMoveOutOfScreenBehavior.h"

#include "model/items/BaseItem.h"
#include "model/items/PlayArea.h"

namespace ozz {

ItemMoveOutOfScreenBehavior::ItemMoveOutOfScreenBehavior()
    : _centreX(PlayArea::getVisibleOrigin().x + PlayArea::getVisibleSize().width / 2.0f) {}

ItemMoveOutOfScreenBehavior* ItemMoveOutOfScreenBehavior::create() {
  return autoreleased(new ItemMoveOutOfScreenBehavior());
}

void ItemMoveOutOfScreenBehavior::selfInit(BaseItem* item) {
  item->setDirection(item->getPointOnMapX() < _centreX ? ItemDirectionLeft : ItemDirectionRight);
  item->setPreventSetMoveBehavior(true);
}

void ItemMoveOutOfScreenBehavior::process(BaseItem* item, float dt) {
  float step = item->getSpeed() * dt * 3.0f;
  float x = item->getPointOnMapX();
  x = x < _centreX ? x - step : x + step;
  item->setPointOnMapX(x);
  float ox = PlayArea::getVisibleOrigin().x;
  float w = PlayArea::getVisibleSize().width;
  if (x <= ox - PlayArea::OffScreenMargin || x >= ox + w + PlayArea::OffScreenMargin) {
    item->setMoveBehavior(nullptr);
    removeItemFromLevel(item);
  }
}

} // namespace ozz
