#pragma once

#include "views/level/BaseItemView.h"

namespace ozz {

// The picture of a mound.
class MoundView : public BaseItemView {
public:
  static MoundView* create(BaseItem* item);

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  MoundView() = default;
};

} // namespace ozz
