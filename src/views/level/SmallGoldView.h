#pragma once

#include "views/level/BaseItemView.h"

namespace ozz {

// The picture of a small gold nugget.
class SmallGoldView : public BaseItemView {
public:
  static SmallGoldView* create(BaseItem* item);

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  SmallGoldView() = default;
};

} // namespace ozz
