#pragma once

#include "views/level/BaseItemView.h"

namespace ozz {

// The picture of a mine cart of gems.
class MineCartView : public BaseItemView {
public:
  static MineCartView* create(BaseItem* item);

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  MineCartView() = default;
};

} // namespace ozz
