/*
 * Sets the item's type before loading its values by id, and supplies the metallic collision sound.
 */
#include "model/items/WeaponItem.h"

namespace ozz {

WeaponItem::WeaponItem() {
  _itemType = ItemTypeFunction;
  initFromValueTable(ItemID::WeaponItem);
}

WeaponItem* WeaponItem::create() {
  return eng::createCounted<WeaponItem>();
}

std::string WeaponItem::getSoundCollision() {
  return "sounds/collision_metals.ogg";
}

} // namespace ozz
