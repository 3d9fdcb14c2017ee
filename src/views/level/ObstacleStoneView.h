#pragma once

#include "views/level/BaseItemView.h"

namespace ozz {

// The picture of an obstacle stone.
class ObstacleStoneView : public BaseItemView {
public:
  static ObstacleStoneView* create(BaseItem* item);

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  ObstacleStoneView() = default;
};

} // namespace ozz
