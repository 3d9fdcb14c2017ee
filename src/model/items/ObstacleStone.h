#pragma once

#include "model/items/Obstacle.h"

namespace ozz {

// A stone in the way that only the driller breaks.
class ObstacleStone : public Obstacle {
public:
  static ObstacleStone* create();
  ObstacleStone();

  int getZOrder() override { return 4; }
  int getFramesCount(ItemAnimationState state) override;
  std::string getFramesName(ItemAnimationState state) override;
  float getFramesInterval(ItemAnimationState state) override;
  std::string getSoundExploded() override;
  void performBeCatchedByWeapon(BaseWeapon* weapon) override;
};

} // namespace ozz
