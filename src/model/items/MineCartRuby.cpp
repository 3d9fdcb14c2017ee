/*
 * Sets up a cart from the same skeleton and atlas paths as MineCartDiamond. The item ID and the
 * animation names set it apart.
 */
#include "model/items/MineCartRuby.h"

namespace ozz {

MineCartRuby::MineCartRuby() {
  _animationType = ItemAnimationTypeSkeletal;
  _randomRotation = false;
  initFromValueTable(ItemID::MineCartRuby);
}

MineCartRuby* MineCartRuby::create() {
  return eng::createCounted<MineCartRuby>();
}

std::string MineCartRuby::getSoundCollision() {
  return "sounds/collision_metals.ogg";
}

// Must split the states as getSpineState does, or a one-off animation would loop or the rolling
// would stop after one pass.
bool MineCartRuby::getAnimationLoop() {
  return _animationState != ItemAnimationIdle;
}

std::string MineCartRuby::getSpinePathOfJson() {
  return "spine/mine_cart/xe goong.json";
}

std::string MineCartRuby::getSpinePathOfAtlas() {
  return "spine/mine_cart/xe goong.atlas";
}

std::string MineCartRuby::getSpineState() {
  return _animationState != ItemAnimationIdle ? "dichuyen_ruby" : "dunglaij_ruby";
}

float MineCartRuby::getSpineScale() {
  return 0.3f;
}

} // namespace ozz
