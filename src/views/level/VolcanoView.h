#pragma once

#include "views/level/BaseItemView.h"

namespace ozz {

// The picture of a volcano.
class VolcanoView : public BaseItemView {
public:
  static VolcanoView* create(BaseItem* item);

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  VolcanoView() = default;
};

} // namespace ozz
