/*
 * Holds the defaults animals share: no random rotation, open to being scared, and a fixed drawing
 * order.
 */
#include "model/items/BaseAnimal.h"

#include "core/GameUtils.h"

namespace ozz {

BaseAnimal::BaseAnimal() {
  _isAnimal = true;
  _randomRotation = false;
}

bool BaseAnimal::shouldBeScared() {
  return true;
}

int BaseAnimal::getZOrder() {
  return 4;
}

// With base 100 and spread 20, a draw of 0.25 gives 110.
float BaseAnimal::randomSpeed(float base, float spread) {
  return base + spread - GameUtils::randomMinMax(0.0f, 1.0f) * 2.0f * spread;
}

} // namespace ozz
