#include "model/items/PoisonGrid.h"

#include "base/Random.h"

namespace ozz {

PoisonGrid::PoisonGrid() {
  _pullWeapon = false;
  _scale = eng::Random::real(1.0f, 2.0f);
  initFromValueTable(ItemID::PoisonGrid);
}

PoisonGrid* PoisonGrid::create() {
  return eng::createCounted<PoisonGrid>();
}

// The level shows the web's effect and the character slows the tool; the web
// itself stays as it is.
void PoisonGrid::performBeCatchedByWeapon(BaseWeapon* /*weapon*/) {}

} // namespace ozz
