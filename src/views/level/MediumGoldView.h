#pragma once

#include "views/level/BaseItemView.h"

namespace ozz {

// The picture of a medium gold nugget.
class MediumGoldView : public BaseItemView {
public:
  static MediumGoldView* create(BaseItem* item);

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  MediumGoldView() = default;
};

} // namespace ozz
