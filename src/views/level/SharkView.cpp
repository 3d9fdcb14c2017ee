/*
 * Creates shark views through eng::createCounted; their behaviour comes from BaseAnimalView.
 */
#include "views/level/SharkView.h"

namespace ozz {

SharkView* SharkView::create(BaseItem* item) {
  return eng::createCounted<SharkView>(item);
}

} // namespace ozz
