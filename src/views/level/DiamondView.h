#pragma once

#include "views/level/BaseItemView.h"

namespace ozz {

// The picture of a diamond.
class DiamondView : public BaseItemView {
public:
  static DiamondView* create(BaseItem* item);

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  DiamondView() = default;
};

} // namespace ozz
