#pragma once

#include "views/level/BaseItemView.h"

namespace ozz {

// The picture of a target on the dragon; a hit blows up on it and the target stays.
class DragonTargetView : public BaseItemView {
public:
  static DragonTargetView* create(BaseItem* item);

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  DragonTargetView() = default;
  void onInitSelfForAnimationArmature() override;
  void updateBeCatched() override;
  virtual void applyExplodeEffect();
};

} // namespace ozz
