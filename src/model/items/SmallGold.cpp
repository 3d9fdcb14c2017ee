/*
 * Loads weight and gold from its value table row and has a collision sound different from that of
 * NormalGold.
 */
#include "model/items/SmallGold.h"

namespace ozz {

SmallGold::SmallGold() {
  initFromValueTable(ItemID::SmallGold);
}

SmallGold* SmallGold::create() {
  return eng::createCounted<SmallGold>();
}

std::string SmallGold::getSoundCollision() {
  return "sounds/small_value_gold.ogg";
}

std::string SmallGold::getSoundCatched() {
  return "sounds/catched_golds.mp3";
}

} // namespace ozz
