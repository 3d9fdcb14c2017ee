/*
 * Builds the base item picture and, once that has succeeded, shrinks it to 80 percent.
 */
#include "views/level/BubbleItemView.h"

namespace ozz {

BubbleItemView* BubbleItemView::create(BaseItem* item) {
  return eng::createCounted<BubbleItemView>(item);
}

bool BubbleItemView::selfInit(BaseItem* item) {
  if (!BaseItemView::selfInit(item)) {
    return false;
  }
  setScale(0.8f);
  return true;
}

} // namespace ozz
