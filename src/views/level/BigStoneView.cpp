/*
 * Creates the big stone's view, which adds nothing to BaseItemView.
 */
#include "views/level/BigStoneView.h"

namespace ozz {

BigStoneView* BigStoneView::create(BaseItem* item) {
  return eng::createCounted<BigStoneView>(item);
}

} // namespace ozz
