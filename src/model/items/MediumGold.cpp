/*
 * Fills a nugget from the value table under its own ID and names its collision and catch sounds.
 */
#include "model/items/MediumGold.h"

namespace ozz {

MediumGold::MediumGold() {
  initFromValueTable(ItemID::MediumGold);
}

MediumGold* MediumGold::create() {
  return eng::createCounted<MediumGold>();
}

std::string MediumGold::getSoundCollision() {
  return "sounds/small_value_gold.ogg";
}

std::string MediumGold::getSoundCatched() {
  return "sounds/catched_golds.mp3";
}

} // namespace ozz
