/*
 * Creates spider web views through eng::createCounted, leaving behaviour to BaseItemView.
 */
#include "views/level/SpiderGridView.h"

namespace ozz {

SpiderGridView* SpiderGridView::create(BaseItem* item) {
  return eng::createCounted<SpiderGridView>(item);
}

} // namespace ozz
