/*
 * Shakes an item up and down for a set time, then moves it by velocity and acceleration. selfInit
 * records the start point and resets the timer and velocity; process spends each frame on either
 * the shaking or the flight. Once the timer runs out, ItemMoveForceBehavior::land decides in each
 * flight frame whether the movement ends.
 */
#include "model/items/ItemMoveVibrateForceBehavior.h"

#include "base/Random.h"
#include "base/RefPtr.h"
#include "model/items/BaseItem.h"
#include "model/items/ItemMoveForceBehavior.h"

namespace ozz {

namespace {
// Used by the overload that takes no acceleration; the negative y pulls downwards.
const eng::Vec2 DefaultAcceleration{0.0f, -98.0f};
// How far the shaking may stray from where it started before it is pulled back.
constexpr float ShakeLimit = 10.0f;
constexpr float ShakePullBack = 5.0f;
} // namespace

ItemMoveVibrateForceBehavior::ItemMoveVibrateForceBehavior(float vibrateTime,
                                                           const eng::Vec2& acceleration,
                                                           const eng::Vec2& velocity, float floorY,
                                                           bool removeOffScreen)
    : _initialVelocity(velocity), _acceleration(acceleration), _velocity(velocity), _floorY(floorY),
      _vibrateTime(vibrateTime), _removeOffScreen(removeOffScreen) {}

ItemMoveVibrateForceBehavior*
ItemMoveVibrateForceBehavior::create(float vibrateTime, const eng::Vec2& velocity, float floorY) {
  return create(vibrateTime, DefaultAcceleration, velocity, floorY, true);
}

ItemMoveVibrateForceBehavior* ItemMoveVibrateForceBehavior::create(float vibrateTime,
                                                                   const eng::Vec2& acceleration,
                                                                   const eng::Vec2& velocity,
                                                                   float floorY) {
  return create(vibrateTime, acceleration, velocity, floorY, true);
}

ItemMoveVibrateForceBehavior* ItemMoveVibrateForceBehavior::create(float vibrateTime,
                                                                   const eng::Vec2& acceleration,
                                                                   const eng::Vec2& velocity,
                                                                   float floorY,
                                                                   bool removeOffScreen) {
  return autoreleased(new ItemMoveVibrateForceBehavior(vibrateTime, acceleration, velocity, floorY,
                                                       removeOffScreen));
}

void ItemMoveVibrateForceBehavior::selfInit(BaseItem* item) {
  // Flight changes _velocity, so it is restored here and the same object can start over with its
  // first throw.
  _velocity = _initialVelocity;
  _vibrateTimeLeft = _vibrateTime;
  _startPoint = item->getPointOnMap();
}

void ItemMoveVibrateForceBehavior::process(BaseItem* item, float dt) {
  // Landing can take this behaviour off the item, so a reference is held until process returns.
  eng::RefPtr<ItemMoveBehavior> keepAlive(this);
  if (_vibrateTimeLeft > 0.0f) {
    // The frame that uses up the timer still shakes, and the throw begins on the next. A vibrate
    // time of zero throws on the first frame.
    _vibrateTimeLeft -= dt;
    item->offsetPointOnMapY(static_cast<float>(eng::Random::integer(-1, 1)));
    float y = item->getPointOnMapY();
    // From a start at y 100, drifting to 89 is 11 away and gets pulled back to 94. The pull is
    // smaller than the limit, so it cannot carry the item past its start.
    if (_startPoint.y - y > ShakeLimit) {
      item->offsetPointOnMapY(ShakePullBack);
    } else if (y - _startPoint.y > ShakeLimit) {
      item->offsetPointOnMapY(-ShakePullBack);
    }
    return;
  }
  // The position moves before the velocity changes, so the first flight frame uses the initial
  // velocity as given. With y velocity 100, dt 0.1 and the default acceleration, the item rises 10
  // and the velocity drops to 90.2.
  item->offsetPointOnMap(_velocity * dt);
  if (ItemMoveForceBehavior::land(item, _velocity, _floorY, _removeOffScreen)) {
    return;
  }
  _velocity += _acceleration * dt;
}

} // namespace ozz
