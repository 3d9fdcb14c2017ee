/*
 * Creates a counted animal view, adding nothing to BaseAnimalView's behaviour.
 */
#include "views/level/MouseView.h"

namespace ozz {

MouseView* MouseView::create(BaseItem* item) {
  return eng::createCounted<MouseView>(item);
}

} // namespace ozz
