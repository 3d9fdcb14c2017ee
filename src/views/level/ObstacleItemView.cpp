/*
 * Creates obstacle views through eng::createCounted; their behaviour comes from BaseItemView.
 */
#include "views/level/ObstacleItemView.h"

namespace ozz {

ObstacleItemView* ObstacleItemView::create(BaseItem* item) {
  return eng::createCounted<ObstacleItemView>(item);
}

} // namespace ozz
