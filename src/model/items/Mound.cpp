/*
 * Shows one still frame until appear() starts the breaking animation, which runs through once
 * because looping is off.
 */
#include "model/items/Mound.h"

namespace ozz {

Mound* Mound::create() {
  return eng::createCounted<Mound>();
}

Mound::Mound() {
  _animationType = ItemAnimationTypeFrames;
  _randomRotation = false;
  initFromValueTable(ItemID::Mound);
}

bool Mound::selfInit() {
  return true;
}

bool Mound::getAnimationLoop() {
  return false;
}

int Mound::getFramesCount(ItemAnimationState state) {
  return state == ItemAnimationAppear ? 8 : 1;
}

std::string Mound::getFramesName(ItemAnimationState state) {
  return state == ItemAnimationAppear ? "brick_broken_%02d.png" : "brick_normal.png";
}

// Eight frames of 0.2 s last 1.6 s, which equals the default of _aprearingTime; the two are set
// separately, so change them together.
float Mound::getFramesInterval(ItemAnimationState state) {
  return state == ItemAnimationAppear ? 0.2f : 100.0f;
}

float Mound::getAprearingTime() {
  return _aprearingTime;
}

void Mound::setAprearingTime(float seconds) {
  _aprearingTime = seconds;
}

void Mound::appear() {
  performAnimate(ItemAnimationAppear);
}

} // namespace ozz
