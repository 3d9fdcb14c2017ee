#pragma once

#include "views/level/BaseItemView.h"

namespace ozz {

// The picture of a hide-obstacles power-up, rocking and breathing.
class HideObstacleItemView : public BaseItemView {
public:
  static HideObstacleItemView* create(BaseItem* item);

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  HideObstacleItemView() = default;
  bool selfInit(BaseItem* item) override;
};

} // namespace ozz
