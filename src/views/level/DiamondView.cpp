/*
 * Builds the counted view for a diamond, leaving the behaviour to BaseItemView.
 */
#include "views/level/DiamondView.h"

namespace ozz {

DiamondView* DiamondView::create(BaseItem* item) {
  return eng::createCounted<DiamondView>(item);
}

} // namespace ozz
