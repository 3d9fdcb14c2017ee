/*
 * Wraps an item in a counted view that behaves as BaseItemView.
 */
#include "views/level/MushroomView.h"

namespace ozz {

MushroomView* MushroomView::create(BaseItem* item) {
  return eng::createCounted<MushroomView>(item);
}

} // namespace ozz
