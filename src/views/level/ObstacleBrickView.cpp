/*
 * Builds brick views through the counted factory and follows the base sprite update with a
 * collision sound on each call.
 */
#include "views/level/ObstacleBrickView.h"

#include "views/level/ViewUtils.h"

namespace ozz {

ObstacleBrickView* ObstacleBrickView::create(BaseItem* item) {
  return eng::createCounted<ObstacleBrickView>(item);
}

void ObstacleBrickView::updateSprite() {
  BaseItemView::updateSprite();
  ViewUtils::playSound("sounds/collision_items.ogg");
}

} // namespace ozz
