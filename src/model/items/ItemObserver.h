#pragma once

#include "base/Ref.h"

namespace ozz {

// What an item's view implements: told the item's pending change bits.
class ItemObserver : public eng::Ref {
public:
  virtual void updateItem(int flags) = 0;
};

} // namespace ozz
