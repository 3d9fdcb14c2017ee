/*
 * Creates toxic gold views through eng::createCounted, adding nothing to BaseItemView.
 */
#include "views/level/ToxicGoldView.h"

namespace ozz {

ToxicGoldView* ToxicGoldView::create(BaseItem* item) {
  return eng::createCounted<ToxicGoldView>(item);
}

} // namespace ozz
