#pragma once

#include "views/level/BaseItemView.h"

namespace ozz {

// The picture of dark gold.
class DarkGoldView : public BaseItemView {
public:
  static DarkGoldView* create(BaseItem* item);

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  DarkGoldView() = default;
};

} // namespace ozz
