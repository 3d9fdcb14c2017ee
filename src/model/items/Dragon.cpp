#include "model/items/Dragon.h"

#include "base/Log.h"

#include <algorithm>

namespace ozz {

Dragon* Dragon::create() {
  return eng::createCounted<Dragon>();
}

// The level loader replaces the life points with the hits the level asks for.
Dragon::Dragon() {
  _id = ItemID::Dragon;
  _animationType = ItemAnimationTypeSkeletal;
  _speed = 0.0f;
  _lifePoint = 20.0f;
}

bool Dragon::selfInit() {
  return true;
}

// The boss stays for the whole level: the tool cannot carry it off and bombs
// cannot blow it up; only hits on its targets wear it down.
bool Dragon::shouldBeCatchedByWeapon(BaseWeapon*) {
  return false;
}

bool Dragon::performExplode() {
  return false;
}

int Dragon::getZOrder() {
  return 5;
}

std::string Dragon::getSpriteFrameName() {
  return "items/item_607.png";
}

std::string Dragon::getSpinePathOfJson() {
  return "spine/dragon/boss.json";
}

std::string Dragon::getSpinePathOfAtlas() {
  return "spine/dragon/boss.atlas";
}

std::string Dragon::getSpineState() {
  return "anim_tho";
}

float Dragon::getSpineScale() {
  return 0.6f;
}

int Dragon::getSpineTrackIndex() {
  return 0;
}

bool Dragon::getAnimationLoop() {
  return true;
}

bool Dragon::isBeaten() const {
  return _lifePoint <= 0.0f;
}

// A beaten dragon takes no more hits: its life never counts below 0.
void Dragon::performBeAttacked() {
  if (isBeaten()) {
    return;
  }
  _lifePoint = std::max(0.0f, _lifePoint - 1.0f);
  eng::Log::print("Dragon::performBeAttacked() lifePoint = %f", static_cast<double>(_lifePoint));
  _changedFlags |= ItemChangedBeAttacked;
  notifyObserver();
}

} // namespace ozz
