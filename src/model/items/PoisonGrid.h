#pragma once

#include "model/items/Obstacle.h"

namespace ozz {

// A poison web: the tool passes through it, badly slowed down. It never breaks.
class PoisonGrid : public Obstacle {
public:
  static PoisonGrid* create();
  PoisonGrid();

  int getZOrder() override { return 2; }
  bool performExplode() override { return false; }
  void performBeCatchedByWeapon(BaseWeapon* weapon) override;

  virtual float getSlowDownPercent() const { return _slowDownPercent; }
  virtual void setSlowDownPercent(float percent) { _slowDownPercent = percent; }

protected:
  float _slowDownPercent = 80.0f;
};

} // namespace ozz
