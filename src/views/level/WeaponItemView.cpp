/*
 * Creates tool pick-up views through eng::createCounted, relying on BaseItemView for behaviour.
 */
#include "views/level/WeaponItemView.h"

namespace ozz {

WeaponItemView* WeaponItemView::create(BaseItem* item) {
  return eng::createCounted<WeaponItemView>(item);
}

} // namespace ozz
