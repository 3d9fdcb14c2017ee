#pragma once

#include "model/items/Obstacle.h"

namespace ozz {

// A spider web: the tool passes through it, slowed down. It never breaks.
class SpiderGrid : public Obstacle {
public:
  static SpiderGrid* create();
  SpiderGrid();

  int getZOrder() override { return 2; }
  bool performExplode() override { return false; }
  void performBeCatchedByWeapon(BaseWeapon* weapon) override;

  virtual float getSlowDownPercent() const { return _slowDownPercent; }
  virtual void setSlowDownPercent(float percent) { _slowDownPercent = percent; }

protected:
  float _slowDownPercent = 50.0f;
};

} // namespace ozz
