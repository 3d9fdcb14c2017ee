#pragma once

#include "model/items/Obstacle.h"

namespace ozz {

// An obstacle in a bubble that bursts at the first touch.
class BubbleItem : public Obstacle {
public:
  static BubbleItem* create();
  BubbleItem();

  int getZOrder() override { return 4; }
  bool getAnimationLoop() override;
  std::string getArmatureAnimationName() override;
  int getArmatureAnimationIndex() override;
  void performBeCatchedByWeapon(BaseWeapon* weapon) override;
};

} // namespace ozz
