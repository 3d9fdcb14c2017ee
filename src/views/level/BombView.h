#pragma once

#include "views/level/BaseItemView.h"

namespace ozz {

// The picture of a bomb lying in the level.
class BombView : public BaseItemView {
public:
  static BombView* create(BaseItem* item);

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  BombView() = default;
};

} // namespace ozz
