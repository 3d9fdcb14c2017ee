#include "model/items/Worm.h"

namespace ozz {

Worm* Worm::create() {
  return eng::createCounted<Worm>();
}

Worm::Worm() {
  _animationType = ItemAnimationTypeFrames;
  _speed = randomSpeed(50.0f, 15.0f);
  initFromValueTable(ItemID::Worm);
}

bool Worm::selfInit() {
  return true;
}

std::string Worm::getSpriteFrameName() {
  return "items/item_604.png";
}

int Worm::getFramesCount(ItemAnimationState) {
  return 8;
}

// A worm has no frightened look: it keeps wriggling while it stands still.
std::string Worm::getFramesName(ItemAnimationState) {
  return "animals/worm_walk_%02d.png";
}

float Worm::getFramesInterval(ItemAnimationState) {
  return 0.1f;
}

} // namespace ozz
