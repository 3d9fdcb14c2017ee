#pragma once

#include "views/level/BaseWeaponView.h"

namespace ozz {

// The view of the small and big dig tools and the driller.
class SmallDigToolView : public BaseWeaponView {
public:
  static SmallDigToolView* create(BaseWeapon* weapon);

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  SmallDigToolView() = default;
};

} // namespace ozz
