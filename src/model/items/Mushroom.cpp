/*
 * Takes a skeletal item from sleeping through waking to idle. A catch query on a sleeping mushroom
 * calls wakeUp(), and update() then counts the wake timer down and switches the animation.
 */
#include "model/items/Mushroom.h"

namespace ozz {

Mushroom* Mushroom::create() {
  return eng::createCounted<Mushroom>();
}

Mushroom::Mushroom() {
  _animationType = ItemAnimationTypeSkeletal;
  _animationState = ItemAnimationSleep;
  _randomRotation = false;
  initFromValueTable(ItemID::Mushroom);
}

bool Mushroom::selfInit() {
  return true;
}

// The first touch only wakes it: the tool comes back empty.
bool Mushroom::shouldBeCatchedByWeapon(BaseWeapon* weapon) {
  if (!ValueItem::shouldBeCatchedByWeapon(weapon)) {
    return false;
  }
  // This query changes state: _asleep is cleared at once, so the next accepted query succeeds even
  // while the 2 s waking phase still runs.
  if (_asleep) {
    wakeUp();
    return false;
  }
  return true;
}

// Waking plays once, while sleeping and idle repeat.
bool Mushroom::getAnimationLoop() {
  return getAnimationState() != ItemAnimationAppear;
}

std::string Mushroom::getSpinePathOfJson() {
  return "spine/mushroom/nam2.json";
}

std::string Mushroom::getSpinePathOfAtlas() {
  return "spine/mushroom/nam2.atlas";
}

std::string Mushroom::getSpineState() {
  switch (getAnimationState()) {
  case ItemAnimationSleep:
    return "nam_ngu2";
  case ItemAnimationAppear:
    return "nam_thuc1";
  default:
    return "nam_thuc2";
  }
}

float Mushroom::getSpineScale() {
  return 0.5f;
}

void Mushroom::update(float dt) {
  ValueItem::update(dt);
  if (_wakeTimer > 0.0f) {
    _wakeTimer -= dt;
    if (_wakeTimer <= 0.0f) {
      // Zero closes the outer check, so idle starts once for each waking.
      _wakeTimer = 0.0f;
      performAnimate(ItemAnimationIdle);
    }
  }
}

bool Mushroom::isSleeping() {
  return _asleep;
}

void Mushroom::wakeUp() {
  _asleep = false;
  _wakeTimer = 2.0f;
  performAnimate(ItemAnimationAppear);
}

} // namespace ozz
