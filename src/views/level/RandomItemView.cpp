/*
 * Creates random bag views through eng::createCounted, with behaviour inherited from BaseItemView.
 */
#include "views/level/RandomItemView.h"

namespace ozz {

RandomItemView* RandomItemView::create(BaseItem* item) {
  return eng::createCounted<RandomItemView>(item);
}

} // namespace ozz
