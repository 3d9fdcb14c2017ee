/*
 * Creates small bomb views by counted factory, adding nothing to BaseItemView.
 */
#include "views/level/SmallBombView.h"

namespace ozz {

SmallBombView* SmallBombView::create(BaseItem* item) {
  return eng::createCounted<SmallBombView>(item);
}

} // namespace ozz
