#pragma once

#include "model/items/ValueItem.h"

namespace ozz {

// A mark on the dragon: every touch of the tool hits the dragon, and the level
// then shows another target. The target itself is never carried away.
class DragonTarget : public ValueItem {
public:
  static DragonTarget* create();

  int getZOrder() override;
  std::string getSpriteFrameName() override;
  bool getAnimationLoop() override;
  std::string getArmatureAnimationName() override;
  int getArmatureAnimationIndex() override;
  void performBeCatchedByWeapon(BaseWeapon* weapon) override;
  bool performExplode() override;

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  DragonTarget();
  bool selfInit();
};

} // namespace ozz
