/*
 * Creates a reference-counted item view that adds no behaviour to BaseItemView.
 */
#include "views/level/MediumGoldView.h"

namespace ozz {

MediumGoldView* MediumGoldView::create(BaseItem* item) {
  return eng::createCounted<MediumGoldView>(item);
}

} // namespace ozz
