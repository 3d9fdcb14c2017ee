#include "model/items/Lava.h"

#include "base/RefPtr.h"
#include "base/ScreenMetrics.h"
#include "model/Level.h"

namespace ozz {

Lava* Lava::create() {
  return eng::createCounted<Lava>();
}

Lava::Lava() : _size(1600.0f, 0.2955729f * eng::ScreenMetrics::getVisibleSize().height) {
  _randomRotation = false;
  initFromValueTable(ItemID::Lava);
}

bool Lava::selfInit() {
  return true;
}

// The pool is part of the floor: the tool passes over it and never pulls it up.
bool Lava::shouldBeCatchedByWeapon(BaseWeapon*) {
  return false;
}

int Lava::getZOrder() {
  return 1;
}

std::string Lava::getSpriteFrameName() {
  return "items/item_704.png";
}

bool Lava::performExplode() {
  return false;
}

// No movement of its own. Where it only decorates the dragon's lair it burns
// nothing.
void Lava::update(float dt) {
  eng::RefPtr<Level> level(getLevel());
  if (level && !_isBackgroundCover) {
    eng::RefPtr<Lava> self(this);
    level->lavaChecking(this, dt);
  }
}

eng::Size Lava::getSize() {
  return _size;
}

void Lava::setSize(const eng::Size& size) {
  _size = size;
}

float Lava::getValueLostPerSecond() {
  return _valueLostPerSecond;
}

void Lava::setValueLostPerSecond(float value) {
  _valueLostPerSecond = value;
}

bool Lava::getIsBackgroundCover() {
  return _isBackgroundCover;
}

void Lava::setIsBackgroundCover(bool cover) {
  _isBackgroundCover = cover;
}

} // namespace ozz
