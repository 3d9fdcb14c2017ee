#pragma once

#include "model/items/ValueItem.h"

namespace ozz {

// Something in the way of the tool: never carried; each kind says what a touch does.
class Obstacle : public ValueItem {
public:
  bool shouldBeCatchedByWeapon(BaseWeapon* weapon) override;
  void performBeCatchedByWeapon(BaseWeapon* weapon) override = 0;

  virtual float getTimeBeforeDie() const { return _timeBeforeDie; }
  virtual void setTimeBeforeDie(float seconds) { _timeBeforeDie = seconds; }

protected:
  Obstacle();

  float _timeBeforeDie = 0.0f;
};

} // namespace ozz
