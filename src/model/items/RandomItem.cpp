/*
 * Sets itself up as a function item with table values; no reward is drawn here.
 */
#include "model/items/RandomItem.h"

namespace ozz {

RandomItem::RandomItem() {
  _itemType = ItemTypeFunction;
  initFromValueTable(ItemID::RandomItem);
}

RandomItem* RandomItem::create() {
  return eng::createCounted<RandomItem>();
}

std::string RandomItem::getSoundCollision() {
  return "sounds/collision_items.ogg";
}

} // namespace ozz
