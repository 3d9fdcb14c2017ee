/*
 * Supplies an animal's random speed, frames and catch sound. It works like Mouse, but passes
 * larger speed values and uses its own pictures.
 */
#include "model/items/ThiefMouse.h"

namespace ozz {

ThiefMouse* ThiefMouse::create() {
  return eng::createCounted<ThiefMouse>();
}

ThiefMouse::ThiefMouse() {
  _animationType = ItemAnimationTypeFrames;
  _speed = randomSpeed(100.0f, 30.0f);
  initFromValueTable(ItemID::ThiefMouse);
}

bool ThiefMouse::selfInit() {
  return true;
}

std::string ThiefMouse::getSpriteFrameName() {
  return "items/item_602.png";
}

// The count holds for the scared and the walking set alike, so both need eight frames, or 0.8 s
// per run.
int ThiefMouse::getFramesCount(ItemAnimationState) {
  return 8;
}

std::string ThiefMouse::getFramesName(ItemAnimationState state) {
  return state == ItemAnimationScared ? "animals/thief_mouse_scared_%02d.png"
                                      : "animals/thief_mouse_walk_%02d.png";
}

float ThiefMouse::getFramesInterval(ItemAnimationState) {
  return 0.1f;
}

std::string ThiefMouse::getSoundCatched() {
  return "sounds/catched_mouse.mp3";
}

} // namespace ozz
