#include "model/items/DragonTarget.h"

#include "base/RefPtr.h"
#include "model/Level.h"

namespace ozz {

DragonTarget* DragonTarget::create() {
  return eng::createCounted<DragonTarget>();
}

DragonTarget::DragonTarget() {
  _id = ItemID::DragonTarget;
  _animationType = ItemAnimationTypeArmature;
  _speed = 0.0f;
  _randomRotation = false;
}

bool DragonTarget::selfInit() {
  return true;
}

int DragonTarget::getZOrder() {
  return 6;
}

std::string DragonTarget::getSpriteFrameName() {
  return "items/item_608.png";
}

bool DragonTarget::getAnimationLoop() {
  switch (getAnimationState()) {
  case ItemAnimationSleep:
  case ItemAnimationAppear:
  case ItemAnimationExplode:
    return false;
  default:
    return true;
  }
}

std::string DragonTarget::getArmatureAnimationName() {
  return "target_rong";
}

int DragonTarget::getArmatureAnimationIndex() {
  switch (getAnimationState()) {
  case ItemAnimationSleep:
    return 2;
  case ItemAnimationAppear:
    return 0;
  case ItemAnimationExplode:
    return 3;
  default:
    return 1;
  }
}

// The target stays in the level in its normal state: the level hides it and
// shows another one.
void DragonTarget::performBeCatchedByWeapon(BaseWeapon*) {
  eng::RefPtr<DragonTarget> self(this);
  eng::RefPtr<Level> level(getLevel());
  if (level) {
    level->attackDragons(getPointOnMap());
  }
  _changedFlags |= ItemChangedBeCatched;
  notifyObserver();
}

// A bomb going off near the dragon must not take a target away: the level shows
// the targets one after another and would run out of them.
bool DragonTarget::performExplode() {
  return false;
}

} // namespace ozz
