/*
 * Passes each touch to breakUnderDriller(), which explodes the stone for the driller alone and
 * only in the normal item state.
 */
#include "model/items/ObstacleStone.h"

#include "model/BaseWeapon.h"

namespace ozz {

ObstacleStone::ObstacleStone() {
  _animationType = ItemAnimationTypeFrames;
  _delayTimeBeforeExplode = 0.8f;
  initFromValueTable(ItemID::ObstacleStone);
}

ObstacleStone* ObstacleStone::create() {
  return eng::createCounted<ObstacleStone>();
}

int ObstacleStone::getFramesCount(ItemAnimationState state) {
  return state == ItemAnimationExplode ? 8 : 0;
}

std::string ObstacleStone::getFramesName(ItemAnimationState state) {
  return state == ItemAnimationExplode ? "stone_broken_%02d.png" : std::string();
}

float ObstacleStone::getFramesInterval(ItemAnimationState /*state*/) {
  return 0.1f;
}

std::string ObstacleStone::getSoundExploded() {
  return "sounds/brick_broken.ogg";
}

// The result can be dropped: when nothing broke there is no catch to fall back on, since Obstacle
// refuses them.
void ObstacleStone::performBeCatchedByWeapon(BaseWeapon* weapon) {
  breakUnderDriller(weapon);
}

} // namespace ozz
