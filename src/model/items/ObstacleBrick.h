#pragma once

#include "model/items/ItemBrickStatus.h"
#include "model/items/Obstacle.h"

namespace ozz {

// A brick: the first touch cracks it, the second breaks it; the driller breaks it
// at once.
class ObstacleBrick : public Obstacle {
public:
  static ObstacleBrick* create();
  ObstacleBrick();

  int getZOrder() override { return 4; }
  std::string getSpriteFrameName() override;
  int getFramesCount(ItemAnimationState state) override;
  std::string getFramesName(ItemAnimationState state) override;
  float getFramesInterval(ItemAnimationState state) override;
  std::string getSoundExploded() override;
  void performBeCatchedByWeapon(BaseWeapon* weapon) override;

  virtual ItemBrickStatus getStatus() const { return _status; }
  virtual void setStatus(ItemBrickStatus status) { _status = status; }

protected:
  ItemBrickStatus _status = ItemBrickNormal;
};

} // namespace ozz
