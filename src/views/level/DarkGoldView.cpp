/*
 * Builds the counted view for dark gold, leaving the behaviour to BaseItemView.
 */
#include "views/level/DarkGoldView.h"

namespace ozz {

DarkGoldView* DarkGoldView::create(BaseItem* item) {
  return eng::createCounted<DarkGoldView>(item);
}

} // namespace ozz
