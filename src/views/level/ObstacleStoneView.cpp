/*
 * Creates obstacle stone views by counted factory, adding nothing to BaseItemView.
 */
#include "views/level/ObstacleStoneView.h"

namespace ozz {

ObstacleStoneView* ObstacleStoneView::create(BaseItem* item) {
  return eng::createCounted<ObstacleStoneView>(item);
}

} // namespace ozz
