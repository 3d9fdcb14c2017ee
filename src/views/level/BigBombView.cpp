/*
 * Creates the big bomb's view, which adds nothing to BaseItemView.
 */
#include "views/level/BigBombView.h"

namespace ozz {

BigBombView* BigBombView::create(BaseItem* item) {
  return eng::createCounted<BigBombView>(item);
}

} // namespace ozz
