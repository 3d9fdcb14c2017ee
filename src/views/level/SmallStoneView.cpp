/*
 * Creates small stone views by counted factory; BaseItemView supplies their behaviour.
 */
#include "views/level/SmallStoneView.h"

namespace ozz {

SmallStoneView* SmallStoneView::create(BaseItem* item) {
  return eng::createCounted<SmallStoneView>(item);
}

} // namespace ozz
