/*
 * Differs from NormalGold in the value table row it loads, while both sounds are the same files.
 */
#include "model/items/ToxicGold.h"

namespace ozz {

ToxicGold::ToxicGold() {
  initFromValueTable(ItemID::ToxicGold);
}

ToxicGold* ToxicGold::create() {
  return eng::createCounted<ToxicGold>();
}

std::string ToxicGold::getSoundCollision() {
  return "sounds/collision_metals.ogg";
}

std::string ToxicGold::getSoundCatched() {
  return "sounds/catched_golds.mp3";
}

} // namespace ozz
