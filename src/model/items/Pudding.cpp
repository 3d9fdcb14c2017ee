/*
 * Sets itself up as a function item with table values and a collision sound.
 */
#include "model/items/Pudding.h"

namespace ozz {

Pudding::Pudding() {
  _itemType = ItemTypeFunction;
  initFromValueTable(ItemID::Pudding);
}

Pudding* Pudding::create() {
  return eng::createCounted<Pudding>();
}

std::string Pudding::getSoundCollision() {
  return "sounds/collision_items.ogg";
}

} // namespace ozz
