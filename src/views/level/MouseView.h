#pragma once

#include "views/level/BaseAnimalView.h"

namespace ozz {

// The picture of a mouse.
class MouseView : public BaseAnimalView {
public:
  static MouseView* create(BaseItem* item);

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  MouseView() = default;
};

} // namespace ozz
