/*
 * Hands out a counted item view with only BaseItemView's behaviour.
 */
#include "views/level/MoundView.h"

namespace ozz {

MoundView* MoundView::create(BaseItem* item) {
  return eng::createCounted<MoundView>(item);
}

} // namespace ozz
