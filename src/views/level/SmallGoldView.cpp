/*
 * Creates small gold views through eng::createCounted, relying on BaseItemView for behaviour.
 */
#include "views/level/SmallGoldView.h"

namespace ozz {

SmallGoldView* SmallGoldView::create(BaseItem* item) {
  return eng::createCounted<SmallGoldView>(item);
}

} // namespace ozz
