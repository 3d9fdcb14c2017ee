/*
 * Makes the counted view for an item, leaving behaviour to BaseItemView.
 */
#include "views/level/MineCartView.h"

namespace ozz {

MineCartView* MineCartView::create(BaseItem* item) {
  return eng::createCounted<MineCartView>(item);
}

} // namespace ozz
