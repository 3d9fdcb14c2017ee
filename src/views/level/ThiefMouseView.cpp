/*
 * Creates thief mouse views by counted factory, with behaviour inherited from BaseAnimalView.
 */
#include "views/level/ThiefMouseView.h"

namespace ozz {

ThiefMouseView* ThiefMouseView::create(BaseItem* item) {
  return eng::createCounted<ThiefMouseView>(item);
}

} // namespace ozz
