/*
 * Creates the bone's view, which adds nothing to BaseItemView.
 */
#include "views/level/BoneView.h"

namespace ozz {

BoneView* BoneView::create(BaseItem* item) {
  return eng::createCounted<BoneView>(item);
}

} // namespace ozz
