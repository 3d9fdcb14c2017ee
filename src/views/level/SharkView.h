#pragma once

#include "views/level/BaseAnimalView.h"

namespace ozz {

// The picture of a shark.
class SharkView : public BaseAnimalView {
public:
  static SharkView* create(BaseItem* item);

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  SharkView() = default;
};

} // namespace ozz
