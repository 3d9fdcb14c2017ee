#pragma once

#include "views/level/BaseItemView.h"

namespace ozz {

// The picture of a random bag.
class RandomItemView : public BaseItemView {
public:
  static RandomItemView* create(BaseItem* item);

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  RandomItemView() = default;
};

} // namespace ozz
