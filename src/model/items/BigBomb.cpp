/*
 * Marks the item as a function item, loads its table values and fixes its own collision sound.
 */
#include "model/items/BigBomb.h"

namespace ozz {

BigBomb::BigBomb() {
  _itemType = ItemTypeFunction;
  initFromValueTable(ItemID::BigBomb);
}

BigBomb* BigBomb::create() {
  return eng::createCounted<BigBomb>();
}

std::string BigBomb::getSoundCollision() {
  return "sounds/collision_items.ogg";
}

} // namespace ozz
