#pragma once

#include "views/level/BaseAnimalView.h"

namespace ozz {

// The picture of a worm.
class WormView : public BaseAnimalView {
public:
  static WormView* create(BaseItem* item);

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  WormView() = default;
};

} // namespace ozz
