/*
 * Drives a hunter that alternates between patrol and chase, depending on whether _target is set.
 * process looks for prey when there is no target and the countdown has run out, chases while the
 * prey stays in ItemStateNormal, and goes back to patrol when it does not. The target is a counted
 * reference that changes only through setTarget.
 */
#include "model/items/ItemMoveToEatItemsBehavior.h"

#include "base/Log.h"
#include "base/RefPtr.h"
#include "base/ScreenMetrics.h"
#include "model/Level.h"
#include "model/items/BaseItem.h"
#include "model/items/ItemMoveLeftRightBehavior.h"

namespace ozz {

ItemMoveToEatItemsBehavior::ItemMoveToEatItemsBehavior(std::vector<ItemID> foodTypes,
                                                       float interval)
    : _foodTypes(std::move(foodTypes)), _minX(eng::ScreenMetrics::getVisibleOrigin().x),
      _maxX(eng::ScreenMetrics::getVisibleOrigin().x + eng::ScreenMetrics::getVisibleSize().width),
      _searchInterval(interval) {}

ItemMoveToEatItemsBehavior::~ItemMoveToEatItemsBehavior() {
  setTarget(nullptr);
}

ItemMoveToEatItemsBehavior* ItemMoveToEatItemsBehavior::create(std::vector<ItemID> foodTypes) {
  return create(std::move(foodTypes), 1.0f);
}

ItemMoveToEatItemsBehavior* ItemMoveToEatItemsBehavior::create(std::vector<ItemID> foodTypes,
                                                               float interval) {
  return autoreleased(new ItemMoveToEatItemsBehavior(std::move(foodTypes), interval));
}

void ItemMoveToEatItemsBehavior::setTarget(BaseItem* target) {
  if (target == _target) {
    return;
  }
  // The new target is retained and stored before the old one is released, so _target never points
  // at an object this class has already let go.
  if (target != nullptr) {
    target->retain();
  }
  BaseItem* old = _target;
  _target = target;
  if (old != nullptr) {
    old->release();
  }
}

void ItemMoveToEatItemsBehavior::selfInit(BaseItem* /*item*/) {
  setTarget(nullptr);
  // A countdown of zero makes the first process call search at once instead of waiting an
  // interval.
  _searchCountdown = 0.0f;
}

void ItemMoveToEatItemsBehavior::process(BaseItem* item, float dt) {
  // Eating can set off changes to the item's movement, so this reference keeps the behaviour alive
  // until process returns.
  eng::RefPtr<ItemMoveBehavior> keepAlive(this);
  if (_target != nullptr) {
    if (_target->getItemState() == ItemStateNormal) {
      moveToTarget(item, dt);
    } else {
      // The countdown is already used up here, so the search for new prey runs on the next frame.
      setTarget(nullptr);
      moveLeftRight(item, dt);
    }
    return;
  }
  if (_searchCountdown > 0.0f) {
    _searchCountdown -= dt;
    moveLeftRight(item, dt);
    return;
  }
  findTarget(item, dt);
  // The frame that finds prey only turns the hunter; the chase starts on the next one.
  if (_target != nullptr) {
    item->setDirection(item->getPointOnMapX() > _target->getPointOnMapX() ? ItemDirectionLeft
                                                                          : ItemDirectionRight);
  } else {
    moveLeftRight(item, dt);
    _searchCountdown = _searchInterval;
  }
}

void ItemMoveToEatItemsBehavior::findTarget(BaseItem* item, float /*dt*/) {
  Level* level = item->getLevel();
  if (level == nullptr) {
    return;
  }
  setTarget(level->findNearestItemWithItem(item, _foodTypes));
}

void ItemMoveToEatItemsBehavior::moveLeftRight(BaseItem* item, float dt) {
  item->setPointOnMapX(
      ItemMoveLeftRightBehavior::stepBetween(item, item->getSpeed() * dt, _minX, _maxX));
}

void ItemMoveToEatItemsBehavior::moveToTarget(BaseItem* item, float dt) {
  eng::Vec2 d = _target->getPointOnMap() - item->getPointOnMap();
  float distance = d.length();
  float step = item->getSpeed() * dt;
  // The second test matters for long steps: at distance 25 and step 30 the hunter eats instead of
  // overshooting. Past this check the distance is at least 20, so the division below cannot be by
  // zero.
  if (distance < 20.0f || distance < step) {
    currentTargetBeAteBy(item, dt);
    return;
  }
  // Prey without a movement stays put, so the facing chosen when it was found still holds.
  if (_target->getMoveBehavior() != nullptr) {
    item->setDirection(item->getPointOnMapX() > _target->getPointOnMapX() ? ItemDirectionLeft
                                                                          : ItemDirectionRight);
  }
  item->offsetPointOnMap(d * (step / distance));
}

void ItemMoveToEatItemsBehavior::currentTargetBeAteBy(BaseItem* item, float /*dt*/) {
  // setTarget(nullptr) below drops this class's reference, so a local one keeps the prey valid to
  // the end.
  eng::RefPtr<BaseItem> prey(_target);
  item->performEatItem(prey.get());
  eng::Log::print("currentTargetBeAteBy state = %i", static_cast<int>(prey->getItemState()));
  // Prey still in ItemStateNormal was not eaten; it stays the target and is tried again next
  // frame.
  if (prey->getItemState() != ItemStateNormal) {
    if (prey->getLevel() != nullptr) {
      removeItemFromLevel(prey.get());
    }
    setTarget(nullptr);
  }
}

} // namespace ozz
