/*
 * Creates ruby views by counted factory, leaving behaviour to BaseItemView.
 */
#include "views/level/RubyView.h"

namespace ozz {

RubyView* RubyView::create(BaseItem* item) {
  return eng::createCounted<RubyView>(item);
}

} // namespace ozz
