#include "model/items/SpiderGrid.h"

#include "base/Random.h"

namespace ozz {

SpiderGrid::SpiderGrid() {
  _pullWeapon = false;
  _scale = eng::Random::real(1.0f, 2.0f);
  initFromValueTable(ItemID::SpiderGrid);
}

SpiderGrid* SpiderGrid::create() {
  return eng::createCounted<SpiderGrid>();
}

// The level shows the web's effect and the character slows the tool; the web
// itself stays as it is.
void SpiderGrid::performBeCatchedByWeapon(BaseWeapon* /*weapon*/) {}

} // namespace ozz
