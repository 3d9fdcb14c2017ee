/*
 * Creates poison web views through eng::createCounted, relying on BaseItemView for behaviour.
 */
#include "views/level/PoisonGridView.h"

namespace ozz {

PoisonGridView* PoisonGridView::create(BaseItem* item) {
  return eng::createCounted<PoisonGridView>(item);
}

} // namespace ozz
