#include "model/items/Obstacle.h"

#include "base/RefPtr.h"
#include "model/Level.h"

namespace ozz {

Obstacle::Obstacle() {
  _itemType = ItemTypeFunction;
}

bool Obstacle::shouldBeCatchedByWeapon(BaseWeapon* /*weapon*/) {
  return false;
}

void Obstacle::explodeThroughLevel() {
  eng::RefPtr<Obstacle> keepSelf(this);
  if (_level != nullptr) {
    eng::RefPtr<Level> keepLevel(_level);
    keepLevel->explodeItemObject(this);
  } else {
    performExplode();
  }
}

} // namespace ozz
