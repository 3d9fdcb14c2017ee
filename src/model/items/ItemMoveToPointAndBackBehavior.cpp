/*
 * Shuttles an item along a line that selfInit measures once from the item's current position.
 * _travelled is the distance from the start, from 0 to _length, and reaching either end flips
 * _returning.
 */
#include "model/items/ItemMoveToPointAndBackBehavior.h"

#include "model/items/BaseItem.h"

namespace ozz {

ItemMoveToPointAndBackBehavior* ItemMoveToPointAndBackBehavior::create(const eng::Vec2& target) {
  return autoreleased(new ItemMoveToPointAndBackBehavior(target));
}

void ItemMoveToPointAndBackBehavior::selfInit(BaseItem* item) {
  _start = item->getPointOnMap();
  _dx = _target.x - _start.x;
  _dy = _target.y - _start.y;
  _length = eng::Vec2(_dx, _dy).length();
  // When start and target coincide, the zero vector avoids a division by zero and the item stays
  // where it is.
  _unit = _length > 0.0f ? eng::Vec2(_dx / _length, _dy / _length) : eng::Vec2();
  _travelled = 0.0f;
  _returning = false;
  if (_dx < 0.0f) {
    item->setDirection(ItemDirectionLeft);
  }
}

void ItemMoveToPointAndBackBehavior::process(BaseItem* item, float dt) {
  float sign = _returning ? -1.0f : 1.0f;
  eng::Vec2 move = _unit * (sign * item->getSpeed() * dt);
  item->offsetPointOnMap(move);
  float m = move.length();
  if (!_returning) {
    _travelled += m;
    if (_travelled >= _length) {
      _travelled = _length;
      // Snapping to the end stops overshoot from building up: with length 100, 98 plus 5 is cut to
      // 100 and the way back starts there.
      item->setPointOnMap(_target);
      _returning = true;
      if (_dx >= 0.0f) {
        item->setDirection(ItemDirectionLeft);
      }
    }
  } else {
    _travelled -= m;
    if (_travelled <= 0.0f) {
      _travelled = 0.0f;
      item->setPointOnMap(_start);
      _returning = false;
      if (_dx <= 0.0f) {
        item->setDirection(ItemDirectionLeft);
      }
    }
  }
}

} // namespace ozz
