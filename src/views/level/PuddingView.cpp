/*
 * Creates pudding views by counted factory; BaseItemView supplies their behaviour.
 */
#include "views/level/PuddingView.h"

namespace ozz {

PuddingView* PuddingView::create(BaseItem* item) {
  return eng::createCounted<PuddingView>(item);
}

} // namespace ozz
