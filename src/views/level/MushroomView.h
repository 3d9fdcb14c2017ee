#pragma once

#include "views/level/BaseItemView.h"

namespace ozz {

// The picture of a sleeping mushroom.
class MushroomView : public BaseItemView {
public:
  static MushroomView* create(BaseItem* item);

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  MushroomView() = default;
};

} // namespace ozz
