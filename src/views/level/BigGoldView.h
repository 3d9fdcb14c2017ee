#pragma once

#include "views/level/BaseItemView.h"

namespace ozz {

// The picture of a big gold nugget, with a glint running over it.
class BigGoldView : public BaseItemView {
public:
  static BigGoldView* create(BaseItem* item);

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  BigGoldView() = default;
  bool selfInit(BaseItem* item) override;
};

} // namespace ozz
