/*
 * Creates the bomb's view, which adds nothing to BaseItemView.
 */
#include "views/level/BombView.h"

namespace ozz {

BombView* BombView::create(BaseItem* item) {
  return eng::createCounted<BombView>(item);
}

} // namespace ozz
