#pragma once

#include "views/level/BaseItemView.h"

namespace ozz {

// The picture of a big bomb.
class BigBombView : public BaseItemView {
public:
  static BigBombView* create(BaseItem* item);

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  BigBombView() = default;
};

} // namespace ozz
