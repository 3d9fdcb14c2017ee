/*
 * Loads weight and gold from its value table row and names both of its sounds.
 */
#include "model/items/Ruby.h"

namespace ozz {

Ruby::Ruby() {
  initFromValueTable(ItemID::Ruby);
}

Ruby* Ruby::create() {
  return eng::createCounted<Ruby>();
}

std::string Ruby::getSoundCollision() {
  return "sounds/big_value.mp3";
}

std::string Ruby::getSoundCatched() {
  return "sounds/catched_ruby.ogg";
}

} // namespace ozz
