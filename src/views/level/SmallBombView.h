#pragma once

#include "views/level/BaseItemView.h"

namespace ozz {

// The picture of a small bomb.
class SmallBombView : public BaseItemView {
public:
  static SmallBombView* create(BaseItem* item);

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  SmallBombView() = default;
};

} // namespace ozz
