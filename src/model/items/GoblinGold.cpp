/*
 * Gold whose value drains away while it lies free, together with the skeleton, scale and sound
 * hooks that go with it. The constructor sets the idle animation and loads the table entry; from
 * then on update lowers the gold value at a settable rate until it reaches zero or the item leaves
 * the normal state. The wire-cut delay and the goblin flag are plain settings that nothing in this
 * class acts on.
 */
#include "model/items/GoblinGold.h"

#include <algorithm>

namespace ozz {

GoblinGold* GoblinGold::create() {
  return eng::createCounted<GoblinGold>();
}

GoblinGold::GoblinGold() {
  _animationState = ItemAnimationIdle;
  initFromValueTable(ItemID::GoblinGold);
}

bool GoblinGold::selfInit() {
  return true;
}

// The skeleton hooks describe the goblin drawn beside the gold: a full goblin
// while the gold lies free, the cutting one once it is taken.
std::string GoblinGold::getSpinePathOfJson() {
  return getItemState() == ItemStateNormal ? "spine/goblin/goblin_full.json"
                                           : "spine/goblin/goblin_catday.json";
}

std::string GoblinGold::getSpinePathOfAtlas() {
  return getItemState() == ItemStateNormal ? "spine/goblin/goblin_full.atlas"
                                           : "spine/goblin/goblin_catday.atlas";
}

std::string GoblinGold::getSpineState() {
  return "animation";
}

float GoblinGold::getSpineScale() {
  return 0.3f;
}

void GoblinGold::update(float dt) {
  ValueItem::update(dt);
  // The base update has already run, so a state change made there stops the drain in the same
  // frame. At the default rate of 1 per second, a frame of 0.5 s turns 10 into 9.5; the max holds
  // the value at zero when a long frame would overshoot.
  if (getItemState() == ItemStateNormal && getGoldValue() > 0.0f) {
    setGoldValue(std::max(0.0f, getGoldValue() - dt * _valueLostPerSecond));
  }
}

std::string GoblinGold::getSoundCollision() {
  return "sounds/small_value_gold.ogg";
}

float GoblinGold::getValueLostPerSecond() {
  return _valueLostPerSecond;
}

void GoblinGold::setValueLostPerSecond(float value) {
  _valueLostPerSecond = value;
}

float GoblinGold::getTimeBeforeCutWire() {
  return _timeBeforeCutWire;
}

void GoblinGold::setTimeBeforeCutWire(float seconds) {
  _timeBeforeCutWire = seconds;
}

bool GoblinGold::getHaveGoblin() {
  return _haveGoblin;
}

void GoblinGold::setHaveGoblin(bool haveGoblin) {
  _haveGoblin = haveGoblin;
}

} // namespace ozz
