/*
 * Sends an item off the screen at three times its speed, lets it wait there, walks it back to its
 * starting x at normal speed and then returns it to the movement it had before. selfInit stores
 * the starting point and the earlier behaviour, and process moves through the run, wait and return
 * phases in that order. The earlier behaviour is retained by hand, so each retain needs its
 * release, either on replacement or in the destructor.
 */
#include "model/items/ItemMoveOutOfScreenAndBackBehavior.h"

#include "base/Log.h"
#include "base/RefPtr.h"
#include "base/ScreenMetrics.h"
#include "model/items/BaseItem.h"
#include "model/items/ItemMoveLeftRightBehavior.h"

namespace ozz {

ItemMoveOutOfScreenAndBackBehavior::ItemMoveOutOfScreenAndBackBehavior(float delay)
    : _delay(delay), _centreX(eng::ScreenMetrics::getVisibleOrigin().x +
                              eng::ScreenMetrics::getVisibleSize().width / 2.0f) {}

ItemMoveOutOfScreenAndBackBehavior* ItemMoveOutOfScreenAndBackBehavior::create(float delay) {
  return autoreleased(new ItemMoveOutOfScreenAndBackBehavior(delay));
}

ItemMoveOutOfScreenAndBackBehavior::~ItemMoveOutOfScreenAndBackBehavior() {
  if (_savedBehavior != nullptr) {
    eng::Log::print("_currentMoveBehavior.getReferenceCount = %i",
                    static_cast<int>(_savedBehavior->getReferenceCount()));
    _savedBehavior->release();
  }
}

void ItemMoveOutOfScreenAndBackBehavior::selfInit(BaseItem* item) {
  _startPoint = item->getPointOnMap();
  // This has to run while the item still holds its earlier behaviour; afterwards there would be
  // nothing left to restore.
  ItemMoveBehavior* current = item->getMoveBehavior();
  if (current != _savedBehavior) {
    if (current != nullptr) {
      // The item gives up its own reference when it switches to this behaviour, so without this
      // one the earlier movement could be freed before the return.
      current->retain();
    }
    if (_savedBehavior != nullptr) {
      _savedBehavior->release();
    }
    _savedBehavior = current;
  }
  _phase = PhaseRun;
  // The item leaves on the side it is nearer to, and from the exact centre it goes right.
  // processRun uses the same comparison, so facing and motion agree.
  item->setDirection(item->getPointOnMapX() < _centreX ? ItemDirectionLeft : ItemDirectionRight);
  item->setPreventSetMoveBehavior(true);
}

void ItemMoveOutOfScreenAndBackBehavior::process(BaseItem* item, float dt) {
  switch (_phase) {
  case PhaseRun:
    processRun(item, dt);
    break;
  case PhaseWait:
    processDelay(item, dt);
    break;
  case PhaseReturn:
    processGoBack(item, dt);
    break;
  }
}

void ItemMoveOutOfScreenAndBackBehavior::processRun(BaseItem* item, float dt) {
  float step = item->getSpeed() * dt * 3.0f;
  float x = item->getPointOnMapX();
  // The side is worked out again each frame, but the step leads away from the centre, so the
  // answer stays the same.
  x = x < _centreX ? x - step : x + step;
  item->setPointOnMapX(x);
  float ox = eng::ScreenMetrics::getVisibleOrigin().x;
  float w = eng::ScreenMetrics::getVisibleSize().width;
  if (x <= ox - OffScreenMargin || x >= ox + w + OffScreenMargin) {
    _phase = PhaseWait;
  }
}

void ItemMoveOutOfScreenAndBackBehavior::processDelay(BaseItem* item, float dt) {
  // A delay of zero or less ends the wait on its first frame. With 0.25 and frames of 0.1 s, 0.15
  // and then 0.05 are left, and the third frame moves on.
  if (_delay > 0.0f) {
    _delay -= dt;
    if (_delay > 0.0f) {
      return;
    }
  }
  _phase = PhaseReturn;
  item->setDirection(item->getDirection() == ItemDirectionLeft ? ItemDirectionRight
                                                               : ItemDirectionLeft);
  // The flag set in selfInit is cleared as the way back begins, not on arrival.
  item->setPreventSetMoveBehavior(false);
}

void ItemMoveOutOfScreenAndBackBehavior::processGoBack(BaseItem* item, float dt) {
  float step = item->getSpeed() * dt;
  float x = item->getPointOnMapX();
  float startX = _startPoint.x;
  bool arrived = false;
  if (x < startX) {
    x += step;
    arrived = x >= startX;
  } else {
    // An item exactly at startX also comes through here and counts as arrived. Overshoot is cut
    // off by the caller's branch below: coming from 305 with a step of 10, x becomes 295 and the
    // item is put at 300 when that is its start.
    x -= step;
    arrived = x <= startX;
  }
  if (arrived) {
    item->setPointOnMapX(startX);
    processFinish(item, dt);
    return;
  }
  item->setPointOnMapX(x);
}

void ItemMoveOutOfScreenAndBackBehavior::processFinish(BaseItem* item, float /*dt*/) {
  // Handing the item its old movement drops this behaviour; stay alive to the end.
  eng::RefPtr<ItemMoveBehavior> keepAlive(this);
  item->setPreventSetMoveBehavior(false);
  if (_savedBehavior != nullptr) {
    item->setMoveBehavior(_savedBehavior, true);
  } else {
    // With no earlier movement to restore, the item gets the default walk between the off-screen
    // margins, so it isn't left standing.
    item->setMoveBehavior(ItemMoveLeftRightBehavior::create());
  }
}

} // namespace ozz
