/*
 * Sets itself up as a function item with table values and a collision sound.
 */
#include "model/items/SmallBomb.h"

namespace ozz {

SmallBomb::SmallBomb() {
  _itemType = ItemTypeFunction;
  initFromValueTable(ItemID::SmallBomb);
}

SmallBomb* SmallBomb::create() {
  return eng::createCounted<SmallBomb>();
}

std::string SmallBomb::getSoundCollision() {
  return "sounds/collision_items.ogg";
}

} // namespace ozz
