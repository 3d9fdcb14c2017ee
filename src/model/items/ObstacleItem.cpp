/*
 * Loads its table values and leaves a touch without effect through an empty handler.
 */
#include "model/items/ObstacleItem.h"

namespace ozz {

ObstacleItem::ObstacleItem() {
  initFromValueTable(ItemID::ObstacleItem);
}

ObstacleItem* ObstacleItem::create() {
  return eng::createCounted<ObstacleItem>();
}

void ObstacleItem::performBeCatchedByWeapon(BaseWeapon* /*weapon*/) {}

} // namespace ozz
