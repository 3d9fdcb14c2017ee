/*
 * Bursts through the level when touched, switching its armature from a looping animation to one
 * that plays once.
 */
#include "model/items/BubbleItem.h"

namespace ozz {

BubbleItem::BubbleItem() {
  _animationType = ItemAnimationTypeArmature;
  _delayTimeBeforeExplode = 1.0f;
  initFromValueTable(ItemID::BubbleItem);
}

BubbleItem* BubbleItem::create() {
  return eng::createCounted<BubbleItem>();
}

bool BubbleItem::getAnimationLoop() {
  return _animationState != ItemAnimationExplode;
}

std::string BubbleItem::getArmatureAnimationName() {
  return "bubble";
}

int BubbleItem::getArmatureAnimationIndex() {
  return _animationState == ItemAnimationExplode ? 1 : 0;
}

void BubbleItem::performBeCatchedByWeapon(BaseWeapon* /*weapon*/) {
  // A bubble in another state, for example one already bursting, must not be set off again.
  if (_itemState != ItemStateNormal) {
    return;
  }
  explodeThroughLevel();
}

} // namespace ozz
