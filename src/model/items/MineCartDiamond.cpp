/*
 * Sets up a skeletal item from the value table and picks its animation from the current state.
 * Every state except ItemAnimationIdle counts as moving.
 */
#include "model/items/MineCartDiamond.h"

namespace ozz {

MineCartDiamond::MineCartDiamond() {
  _animationType = ItemAnimationTypeSkeletal;
  _randomRotation = false;
  initFromValueTable(ItemID::MineCartDiamond);
}

MineCartDiamond* MineCartDiamond::create() {
  return eng::createCounted<MineCartDiamond>();
}

std::string MineCartDiamond::getSoundCollision() {
  return "sounds/collision_metals.ogg";
}

// Uses the same idle test as getSpineState, so the moving animation loops and the standing one
// does not; keep both in step.
bool MineCartDiamond::getAnimationLoop() {
  return _animationState != ItemAnimationIdle;
}

std::string MineCartDiamond::getSpinePathOfJson() {
  return "spine/mine_cart/xe goong.json";
}

std::string MineCartDiamond::getSpinePathOfAtlas() {
  return "spine/mine_cart/xe goong.atlas";
}

std::string MineCartDiamond::getSpineState() {
  return _animationState != ItemAnimationIdle ? "dichuyen_diamond" : "dunglai_diamond";
}

float MineCartDiamond::getSpineScale() {
  return 0.3f;
}

} // namespace ozz
