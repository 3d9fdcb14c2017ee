/*
 * Swings an item along a quarter circle by rotating its offset from the centre a little each
 * frame. selfInit has to run before process, because it fixes the centre from the item's position
 * at that moment. The swept angle decides when to turn, and at each end the position is set
 * exactly, so rounding errors from the repeated rotation can't pile up.
 */
#include "model/items/ItemMoveCurveBehavior.h"

#include "model/items/BaseItem.h"

#include <cmath>

namespace ozz {

namespace {
ItemDirection opposite(ItemDirection direction) {
  return direction == ItemDirectionLeft ? ItemDirectionRight : ItemDirectionLeft;
}
} // namespace

ItemMoveCurveBehavior* ItemMoveCurveBehavior::create(float radius, ItemDirection direction) {
  return autoreleased(new ItemMoveCurveBehavior(radius, direction));
}

void ItemMoveCurveBehavior::selfInit(BaseItem* item) {
  // The item starts at the top of the circle: at (200, 300) with radius 100 the centre is (200,
  // 200).
  _centre = item->getPointOnMap() - eng::Vec2(0.0f, _radius);
  _sweptAngle = 0.0f;
  _returning = false;
  item->setDirection(_direction);
}

void ItemMoveCurveBehavior::process(BaseItem* item, float dt) {
  // Written as a negation so that a NaN radius is turned away along with zero and negative ones
  // before the division.
  if (!(_radius > 0.0f)) {
    return;
  }
  // Arc length over radius gives the angle in radians: speed 50, radius 100 and dt 0.1 give 0.05.
  float dTheta = item->getSpeed() / _radius * dt;
  eng::Vec2 v = item->getPointOnMap() - _centre;
  // From the top, a swing to the left runs counter-clockwise and one to the right clockwise; the
  // way back reverses either.
  bool counterClockwise = (_direction == ItemDirectionLeft) != _returning;
  float c = std::cos(dTheta);
  float s = std::sin(dTheta);
  eng::Vec2 rotated = counterClockwise ? eng::Vec2(v.x * c - v.y * s, v.x * s + v.y * c)
                                       : eng::Vec2(v.x * c + v.y * s, -v.x * s + v.y * c);
  if (!_returning) {
    _sweptAngle += dTheta;
    if (_sweptAngle >= _maxAngle) {
      // Turn exactly at the end of the arc, whatever the frame time.
      _sweptAngle = _maxAngle;
      rotated = eng::Vec2(_direction == ItemDirectionLeft ? -v.length() : v.length(), 0.0f);
      _returning = true;
      item->setDirection(opposite(_direction));
    }
  } else {
    _sweptAngle -= dTheta;
    if (_sweptAngle <= _minAngle) {
      _sweptAngle = _minAngle;
      rotated = eng::Vec2(0.0f, v.length());
      _returning = false;
      item->setDirection(_direction);
    }
  }
  item->setPointOnMap(_centre + rotated);
}

} // namespace ozz
