/*
 * Loads weight and gold from its value table row on construction and names the collision and catch
 * sounds.
 */
#include "model/items/NormalGold.h"

namespace ozz {

NormalGold::NormalGold() {
  initFromValueTable(ItemID::NormalGold);
}

NormalGold* NormalGold::create() {
  return eng::createCounted<NormalGold>();
}

std::string NormalGold::getSoundCollision() {
  return "sounds/collision_metals.ogg";
}

std::string NormalGold::getSoundCatched() {
  return "sounds/catched_golds.mp3";
}

} // namespace ozz
