#pragma once

#include "views/level/BaseItemView.h"

namespace ozz {

// The picture of a golden egg.
class GoldenEggView : public BaseItemView {
public:
  static GoldenEggView* create(BaseItem* item);

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  GoldenEggView() = default;
};

} // namespace ozz
