#pragma once

#include "views/level/BaseItemView.h"

namespace ozz {

// The picture of a small stone.
class SmallStoneView : public BaseItemView {
public:
  static SmallStoneView* create(BaseItem* item);

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  SmallStoneView() = default;
};

} // namespace ozz
