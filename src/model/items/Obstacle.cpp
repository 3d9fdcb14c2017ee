/*
 * Marks the item as functional and refuses the catch for every weapon.
 */
#include "model/items/Obstacle.h"

namespace ozz {

Obstacle::Obstacle() {
  _itemType = ItemTypeFunction;
}

bool Obstacle::shouldBeCatchedByWeapon(BaseWeapon* /*weapon*/) {
  return false;
}

} // namespace ozz
