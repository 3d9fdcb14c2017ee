/*
 * Builds the counted view for a golden egg, leaving the behaviour to BaseItemView.
 */
#include "views/level/GoldenEggView.h"

namespace ozz {

GoldenEggView* GoldenEggView::create(BaseItem* item) {
  return eng::createCounted<GoldenEggView>(item);
}

} // namespace ozz
