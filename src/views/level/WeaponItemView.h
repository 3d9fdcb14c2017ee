#pragma once

#include "views/level/BaseItemView.h"

namespace ozz {

// The picture of a tool pick-up.
class WeaponItemView : public BaseItemView {
public:
  static WeaponItemView* create(BaseItem* item);

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  WeaponItemView() = default;
};

} // namespace ozz
