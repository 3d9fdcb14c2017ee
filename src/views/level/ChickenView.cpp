/*
 * Builds the counted view for a chicken item and plays its sound whenever updateProduced() is
 * called.
 */
#include "views/level/ChickenView.h"

#include "base/Log.h"
#include "views/level/ViewUtils.h"

namespace ozz {

ChickenView* ChickenView::create(BaseItem* item) {
  return eng::createCounted<ChickenView>(item);
}

void ChickenView::updateProduced() {
  eng::Log::print("ChickenView::updateProduced()");
  ViewUtils::playSound("sounds/chicken.mp3");
}

} // namespace ozz
