#pragma once

#include "views/level/BaseItemView.h"

namespace ozz {

// The picture of an obstacle.
class ObstacleItemView : public BaseItemView {
public:
  static ObstacleItemView* create(BaseItem* item);

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  ObstacleItemView() = default;
};

} // namespace ozz
