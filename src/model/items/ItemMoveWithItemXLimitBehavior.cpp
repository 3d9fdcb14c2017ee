/*
 * Walks an item between two limits that start as one point at a margin and spread as the target
 * moves. selfInit picks the margin, and process widens the limits and turns the item at them. When
 * the target is null or no longer in ItemStateNormal, an ItemMoveLeftRightBehavior takes over.
 */
#include "model/items/ItemMoveWithItemXLimitBehavior.h"

#include "base/RefPtr.h"
#include "base/ScreenMetrics.h"
#include "model/items/BaseItem.h"
#include "model/items/ItemMoveLeftRightBehavior.h"

namespace ozz {

ItemMoveWithItemXLimitBehavior::ItemMoveWithItemXLimitBehavior(BaseItem* target, float delay)
    : _target(target), _startDelay(delay), _minX(-OffScreenMargin),
      _maxX(eng::ScreenMetrics::getVisibleOrigin().x + eng::ScreenMetrics::getVisibleSize().width +
            OffScreenMargin) {
  // Balanced by the release in the destructor, so the target's state can still be read after it
  // has left play.
  if (_target != nullptr) {
    _target->retain();
  }
}

ItemMoveWithItemXLimitBehavior::~ItemMoveWithItemXLimitBehavior() {
  if (_target != nullptr) {
    _target->release();
  }
}

ItemMoveWithItemXLimitBehavior* ItemMoveWithItemXLimitBehavior::create(BaseItem* target) {
  return create(target, 0.0f);
}

ItemMoveWithItemXLimitBehavior* ItemMoveWithItemXLimitBehavior::create(BaseItem* target,
                                                                       float delay) {
  return autoreleased(new ItemMoveWithItemXLimitBehavior(target, delay));
}

void ItemMoveWithItemXLimitBehavior::selfInit(BaseItem* item) {
  // With no target the item is compared with itself, which picks the left margin; the first
  // process call then switches to the full-width walk.
  float targetX = _target != nullptr ? _target->getPointOnMapX() : item->getPointOnMapX();
  _side = item->getPointOnMapX() > targetX;
  // The walk starts as a single point at the margin where the item stands.
  if (_side) {
    _minX = _maxX;
  } else {
    _maxX = _minX;
  }
  _delayLeft = _startDelay;
}

void ItemMoveWithItemXLimitBehavior::process(BaseItem* item, float dt) {
  // Checked before the delay, so losing the target ends the following even while the item is still
  // waiting.
  if (_target == nullptr || _target->getItemState() != ItemStateNormal) {
    // Replacing the movement can drop the last reference to this object, so one is held until the
    // return.
    eng::RefPtr<ItemMoveBehavior> keepAlive(this);
    // A range that never grew would pin the item to a margin off screen: it gets
    // the ordinary full-width walk instead.
    if (_minX < _maxX) {
      item->setMoveBehavior(ItemMoveLeftRightBehavior::create(_minX, _maxX));
    } else {
      item->setMoveBehavior(ItemMoveLeftRightBehavior::create());
    }
    return;
  }
  if (_delayLeft > 0.0f) {
    _delayLeft -= dt;
    return;
  }
  float step = item->getSpeed() * dt;
  float t = _target->getPointOnMapX();
  float x = item->getPointOnMapX();
  if (item->getDirection() == ItemDirectionLeft) {
    // Each limit widens only while the item walks towards it, and never shrinks. If both start at
    // 850 and the target is at 500, the left limit becomes 500; a target at 450 moves it to 450,
    // and one back at 600 leaves it there.
    if (t < _minX) {
      _minX = t;
    }
    x -= step;
    if (x <= _minX) {
      item->setDirection(ItemDirectionRight);
      x = _minX;
    }
  } else {
    if (t > _maxX) {
      _maxX = t;
    }
    x += step;
    if (x >= _maxX) {
      item->setDirection(ItemDirectionLeft);
      x = _maxX;
    }
  }
  item->setPointOnMapX(x);
}

} // namespace ozz
