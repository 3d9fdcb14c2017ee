/*
 * Moves _status from normal through cracked to broken, and explodes the brick through the level on
 * the last step. The status picks the still sprite, the animation state the breaking frames.
 */
#include "model/items/ObstacleBrick.h"

#include "model/BaseWeapon.h"

namespace ozz {

ObstacleBrick::ObstacleBrick() {
  _animationType = ItemAnimationTypeFrames;
  _delayTimeBeforeExplode = 0.8f;
  initFromValueTable(ItemID::ObstacleBrick);
}

ObstacleBrick* ObstacleBrick::create() {
  return eng::createCounted<ObstacleBrick>();
}

std::string ObstacleBrick::getSpriteFrameName() {
  return _status == ItemBrickNormal ? "items/item_221.png" : "brick_beforebroken.png";
}

int ObstacleBrick::getFramesCount(ItemAnimationState state) {
  return state == ItemAnimationExplode ? 8 : 0;
}

std::string ObstacleBrick::getFramesName(ItemAnimationState state) {
  return state == ItemAnimationExplode ? "brick_broken_%02d.png" : std::string();
}

float ObstacleBrick::getFramesInterval(ItemAnimationState /*state*/) {
  return 0.1f;
}

std::string ObstacleBrick::getSoundExploded() {
  return "sounds/brick_broken.ogg";
}

void ObstacleBrick::performBeCatchedByWeapon(BaseWeapon* weapon) {
  // Outside the normal item state a touch changes nothing.
  if (_itemState != ItemStateNormal) {
    return;
  }
  // The driller skips the cracked stage; another weapon, or null, cracks a normal brick and
  // returns before the explosion.
  if (weapon != nullptr && weapon->getID() == WeaponID::Driller) {
    _status = ItemBrickBroken;
  } else if (_status == ItemBrickNormal) {
    _status = ItemBrickCracked;
    performChangeSprite();
    return;
  } else {
    _status = ItemBrickBroken;
  }
  explodeThroughLevel();
}

} // namespace ozz
