/*
 * Chases a target and, when the chase ends, hands the item over to ItemMoveOutOfScreenBehavior.
 * The chase ends with a catch, or without one if the target is null or has left ItemStateNormal.
 * Each frame is either a chase step that returns early or the handover.
 */
#include "model/items/ItemMoveToCatchItemAndRunOutOfScreenBehavior.h"

#include "base/RefPtr.h"
#include "model/items/BaseItem.h"
#include "model/items/ItemMoveOutOfScreenBehavior.h"

#include <algorithm>

namespace ozz {

ItemMoveToCatchItemAndRunOutOfScreenBehavior::ItemMoveToCatchItemAndRunOutOfScreenBehavior(
    BaseItem* target)
    : _target(target) {
  // The raw pointer is counted by hand: this retain is paired with the release in the destructor,
  // so the target outlives the chase.
  if (_target != nullptr) {
    _target->retain();
  }
}

ItemMoveToCatchItemAndRunOutOfScreenBehavior::~ItemMoveToCatchItemAndRunOutOfScreenBehavior() {
  if (_target != nullptr) {
    _target->release();
  }
}

ItemMoveToCatchItemAndRunOutOfScreenBehavior*
ItemMoveToCatchItemAndRunOutOfScreenBehavior::create(BaseItem* target) {
  return autoreleased(new ItemMoveToCatchItemAndRunOutOfScreenBehavior(target));
}

void ItemMoveToCatchItemAndRunOutOfScreenBehavior::selfInit(BaseItem* item) {
  if (_target != nullptr) {
    item->setDirection(_target->getPointOnMapX() <= item->getPointOnMapX() ? ItemDirectionLeft
                                                                           : ItemDirectionRight);
  }
  item->setPreventSetMoveBehavior(true);
}

void ItemMoveToCatchItemAndRunOutOfScreenBehavior::process(BaseItem* item, float dt) {
  eng::RefPtr<ItemMoveBehavior> keepAlive(this);
  if (_target != nullptr && _target->getItemState() == ItemStateNormal) {
    eng::Vec2 d = _target->getPointOnMap() - item->getPointOnMap();
    float distance = d.length();
    float step = item->getSpeed() * dt;
    // With step 5 and distance 8, the move is min(10, 8) = 8 and lands on the target; the next
    // frame sees distance 0 and catches it, if it stood still.
    if (distance < step) {
      item->performCatch(_target);
    } else {
      // Twice its walking speed, but never past the target: overshooting it by as
      // much as it was short would swing the runner around it for ever.
      item->offsetPointOnMap(d * (std::min(2.0f * step, distance) / distance));
      return;
    }
  }
  // The block set in selfInit is lifted first, because it exists to keep the movement from being
  // replaced.
  item->setPreventSetMoveBehavior(false);
  item->setMoveBehavior(ItemMoveOutOfScreenBehavior::create());
}

} // namespace ozz
