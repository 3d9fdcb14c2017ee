/*
 * Creates dig tool views from a weapon, with behaviour inherited from BaseWeaponView.
 */
#include "views/level/SmallDigToolView.h"

namespace ozz {

SmallDigToolView* SmallDigToolView::create(BaseWeapon* weapon) {
  return eng::createCounted<SmallDigToolView>(weapon);
}

} // namespace ozz
