/*
 * Supplies an animal's random speed, frames and catch sound; the animation state chooses only
 * between the scared and the walking pictures.
 */
#include "model/items/Mouse.h"

namespace ozz {

Mouse* Mouse::create() {
  return eng::createCounted<Mouse>();
}

Mouse::Mouse() {
  _animationType = ItemAnimationTypeFrames;
  _speed = randomSpeed(75.0f, 22.5f);
  initFromValueTable(ItemID::Mouse);
}

bool Mouse::selfInit() {
  return true;
}

std::string Mouse::getSpriteFrameName() {
  return "items/item_601.png";
}

int Mouse::getFramesCount(ItemAnimationState) {
  return 8;
}

std::string Mouse::getFramesName(ItemAnimationState state) {
  return state == ItemAnimationScared ? "animals/mouse_scared_%02d.png"
                                      : "animals/mouse_walk_%02d.png";
}

float Mouse::getFramesInterval(ItemAnimationState) {
  return 0.1f;
}

std::string Mouse::getSoundCatched() {
  return "sounds/catched_mouse.mp3";
}

} // namespace ozz
