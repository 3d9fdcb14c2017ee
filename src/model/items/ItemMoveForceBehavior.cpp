/*
 * Flies a thrown item until it meets a side of the screen or falls to its floor. Each frame moves
 * the item first, then tests the sides, then the landing, and changes the velocity only if the
 * flight goes on. Every end of the flight drops the behaviour from the item, which then stays
 * where it is unless land takes it out of the level.
 */
#include "model/items/ItemMoveForceBehavior.h"

#include "base/RefPtr.h"
#include "base/ScreenMetrics.h"
#include "model/items/BaseItem.h"

namespace ozz {

namespace {
const eng::Vec2 DefaultAcceleration{0.0f, -98.0f};
// A landed body this far beyond an edge is out of sight for good.
constexpr float OffScreenSlack = 100.0f;
} // namespace

ItemMoveForceBehavior::ItemMoveForceBehavior(const eng::Vec2& acceleration,
                                             const eng::Vec2& velocity, float floorY,
                                             bool removeOffScreen)
    : _initialVelocity(velocity), _acceleration(acceleration), _velocity(velocity), _floorY(floorY),
      _removeOffScreen(removeOffScreen) {}

ItemMoveForceBehavior* ItemMoveForceBehavior::create(const eng::Vec2& velocity, float floorY) {
  return create(DefaultAcceleration, velocity, floorY, true);
}

ItemMoveForceBehavior* ItemMoveForceBehavior::create(const eng::Vec2& acceleration,
                                                     const eng::Vec2& velocity, float floorY) {
  return create(acceleration, velocity, floorY, true);
}

ItemMoveForceBehavior* ItemMoveForceBehavior::create(const eng::Vec2& acceleration,
                                                     const eng::Vec2& velocity, float floorY,
                                                     bool removeOffScreen) {
  return autoreleased(new ItemMoveForceBehavior(acceleration, velocity, floorY, removeOffScreen));
}

void ItemMoveForceBehavior::selfInit(BaseItem* /*item*/) {
  // Starts again from the launch velocity, so a behaviour that has already flown doesn't carry on
  // with its last speed.
  _velocity = _initialVelocity;
}

bool ItemMoveForceBehavior::land(BaseItem* item, const eng::Vec2& velocity, float floorY,
                                 bool removeOffScreen) {
  // Only a falling body lands, so one thrown upwards from below its floor can rise past it first.
  // The height isn't corrected: the item rests where the frame left it, at floorY or a little
  // under it.
  if (!(velocity.y < 0.0f && item->getPointOnMapY() <= floorY)) {
    return false;
  }
  // Dropping the behaviour may free the caller: only the copies passed in are used after it.
  item->setMoveBehavior(nullptr);
  // An item that belongs to no level is left alone here, even when it comes down out of sight.
  if (removeOffScreen && item->getLevel() != nullptr) {
    eng::Vec2 o = eng::ScreenMetrics::getVisibleOrigin();
    eng::Size s = eng::ScreenMetrics::getVisibleSize();
    eng::Vec2 p = item->getPointOnMap();
    if (p.x < o.x - OffScreenSlack || p.x > o.x + s.width + OffScreenSlack ||
        p.y < o.y - OffScreenSlack || p.y > o.y + s.height + OffScreenSlack) {
      removeItemFromLevel(item);
    }
  }
  return true;
}

void ItemMoveForceBehavior::process(BaseItem* item, float dt) {
  // Each early return below comes after the item has dropped this behaviour, which may be the last
  // reference to it.
  eng::RefPtr<ItemMoveBehavior> keepAlive(this);
  item->offsetPointOnMap(_velocity * dt);
  float w = eng::ScreenMetrics::getVisibleSize().width;
  // A side ends the flight in mid-air: the item is put on the edge and stays at its current
  // height, with no landing test and no removal.
  if (item->getPointOnMapX() < 0.0f) {
    item->setPointOnMapX(0.0f);
    item->setMoveBehavior(nullptr);
    return;
  }
  if (item->getPointOnMapX() >= w) {
    item->setPointOnMapX(w);
    item->setMoveBehavior(nullptr);
    return;
  }
  if (land(item, _velocity, _floorY, _removeOffScreen)) {
    return;
  }
  // The new velocity counts from the next frame. With the default acceleration and dt 0.1, a throw
  // with a vertical speed of 49 first rises 4.9 and then goes on at 39.2.
  _velocity += _acceleration * dt;
}

} // namespace ozz
