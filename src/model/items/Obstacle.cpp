#include "model/items/Obstacle.h"

#include "base/RefPtr.h"

namespace ozz {

Obstacle::Obstacle() {
  _itemType = ItemTypeFunction;
}

bool Obstacle::shouldBeCatchedByWeapon(BaseWeapon* /*weapon*/) {
  return false;
}

void Obstacle::explodeThroughLevel() {
  // The level takes an exploded item off the map once the touch is handled.
  eng::RefPtr<Obstacle> keepSelf(this);
  performExplode();
}

} // namespace ozz
