/*
 * Makes a counted view whose behaviour is inherited from BaseAnimalView.
 */
#include "views/level/MoleView.h"

namespace ozz {

MoleView* MoleView::create(BaseItem* item) {
  return eng::createCounted<MoleView>(item);
}

} // namespace ozz
