/*
 * Creates volcano views by counted factory; BaseItemView supplies their behaviour.
 */
#include "views/level/VolcanoView.h"

namespace ozz {

VolcanoView* VolcanoView::create(BaseItem* item) {
  return eng::createCounted<VolcanoView>(item);
}

} // namespace ozz
