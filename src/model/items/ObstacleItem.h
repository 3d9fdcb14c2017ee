#pragma once

#include "model/items/Obstacle.h"

namespace ozz {

// A plain obstacle: the tool bounces off it.
class ObstacleItem : public Obstacle {
public:
  static ObstacleItem* create();
  ObstacleItem();

  int getZOrder() override { return 4; }
  void performBeCatchedByWeapon(BaseWeapon* weapon) override;
};

} // namespace ozz
