#pragma once

#include "views/level/BaseAnimalView.h"

namespace ozz {

// The picture of a thief mouse.
class ThiefMouseView : public BaseAnimalView {
public:
  static ThiefMouseView* create(BaseItem* item);

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  ThiefMouseView() = default;
};

} // namespace ozz
