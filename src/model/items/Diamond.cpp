/*
 * Loads its values from the table entry for Diamond and gives collision and catch sounds of its
 * own.
 */
#include "model/items/Diamond.h"

namespace ozz {

Diamond::Diamond() {
  initFromValueTable(ItemID::Diamond);
}

Diamond* Diamond::create() {
  return eng::createCounted<Diamond>();
}

std::string Diamond::getSoundCollision() {
  return "sounds/big_value.mp3";
}

std::string Diamond::getSoundCatched() {
  return "sounds/catched_diamond.ogg";
}

} // namespace ozz
