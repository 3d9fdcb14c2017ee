/*
 * Walks a mole between two off-screen margins, starting from the one behind it. selfInit places
 * the item at that margin and changes only its x, so the height is whatever the item already had.
 * process then steps it, turns it at each margin and records that the first crossing is over.
 */
#include "model/items/ItemMoveOfMoleBehavior.h"

#include "base/ScreenMetrics.h"
#include "model/items/BaseItem.h"

namespace ozz {

ItemMoveOfMoleBehavior::ItemMoveOfMoleBehavior(ItemDirection direction)
    : _direction(direction), _minX(-OffScreenMargin),
      _maxX(eng::ScreenMetrics::getVisibleOrigin().x + eng::ScreenMetrics::getVisibleSize().width +
            OffScreenMargin) {}

ItemMoveOfMoleBehavior* ItemMoveOfMoleBehavior::create(ItemDirection direction) {
  return autoreleased(new ItemMoveOfMoleBehavior(direction));
}

void ItemMoveOfMoleBehavior::selfInit(BaseItem* item) {
  _turned = false;
  // The mole enters from the margin behind it, facing the way it walks.
  item->setDirection(_direction);
  item->setPointOnMapX(_direction == ItemDirectionLeft ? _maxX : _minX);
}

void ItemMoveOfMoleBehavior::process(BaseItem* item, float dt) {
  float step = item->getSpeed() * dt;
  // A step of 10 becomes 8 while something is attached; the check is made every frame, so the pace
  // changes as soon as the load does.
  if (item->getItemBeAttached() != nullptr) {
    step *= 0.8f;
  }
  float x = item->getPointOnMapX();
  if (item->getDirection() == ItemDirectionLeft) {
    x -= step;
    if (x <= _minX) {
      item->setDirection(ItemDirectionRight);
      // Set at either margin and cleared only by selfInit, so it stays true for the rest of the
      // walk.
      _turned = true;
      x = _minX;
    }
  } else {
    x += step;
    if (x >= _maxX) {
      item->setDirection(ItemDirectionLeft);
      _turned = true;
      x = _maxX;
    }
  }
  item->setPointOnMapX(x);
}

} // namespace ozz
