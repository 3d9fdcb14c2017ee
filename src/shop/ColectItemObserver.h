#pragma once

#include "base/Ref.h"

namespace ozz {

// A collect item's cell: told when the held count or the buy button's state changed.
class ColectItemObserver : public eng::Ref {
public:
  virtual void updateColectItemView() = 0;
};

} // namespace ozz
