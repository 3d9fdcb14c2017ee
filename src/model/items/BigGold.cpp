/*
 * Loads its values from the table entry for BigGold and gives collision and catch their own
 * sounds.
 */
#include "model/items/BigGold.h"

namespace ozz {

BigGold::BigGold() {
  initFromValueTable(ItemID::BigGold);
}

BigGold* BigGold::create() {
  return eng::createCounted<BigGold>();
}

std::string BigGold::getSoundCollision() {
  return "sounds/big_value.mp3";
}

std::string BigGold::getSoundCatched() {
  return "sounds/catched_golds.mp3";
}

} // namespace ozz
