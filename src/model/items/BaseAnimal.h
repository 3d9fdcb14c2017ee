#pragma once

#include "model/items/ValueItem.h"

namespace ozz {

// Everything that lives in a level: the level keeps animals in a second list so
// that explosions and catches can frighten them.
class BaseAnimal : public ValueItem {
public:
  bool shouldBeScared() override;
  int getZOrder() override;

protected:
  BaseAnimal();

  // Uniform in [base - spread, base + spread].
  static float randomSpeed(float base, float spread);
};

} // namespace ozz
