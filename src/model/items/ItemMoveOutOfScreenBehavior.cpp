/*
 * Sends an item to the nearer side of the screen and takes it out of the level once it is past the
 * margin. selfInit and process use the same centre test, so the facing matches the run.
 */
#include "model/items/ItemMoveOutOfScreenBehavior.h"

#include "base/ScreenMetrics.h"
#include "model/items/BaseItem.h"

namespace ozz {

ItemMoveOutOfScreenBehavior::ItemMoveOutOfScreenBehavior()
    : _centreX(eng::ScreenMetrics::getVisibleOrigin().x +
               eng::ScreenMetrics::getVisibleSize().width / 2.0f) {}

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
  // Exactly on the centre counts as right. With centre 400 and step 15, 390 goes to 375 and 400
  // goes to 415.
  x = x < _centreX ? x - step : x + step;
  item->setPointOnMapX(x);
  float ox = eng::ScreenMetrics::getVisibleOrigin().x;
  float w = eng::ScreenMetrics::getVisibleSize().width;
  if (x <= ox - OffScreenMargin || x >= ox + w + OffScreenMargin) {
    item->setMoveBehavior(nullptr);
    removeItemFromLevel(item);
  }
}

} // namespace ozz
