/*
 * Creates worm views by counted factory, leaving behaviour to BaseAnimalView.
 */
#include "views/level/WormView.h"

namespace ozz {

WormView* WormView::create(BaseItem* item) {
  return eng::createCounted<WormView>(item);
}

} // namespace ozz
