/*
 * Eases with a cubic that rises above 1 and then settles back to it.
 */
#include "actions/EaseBackOut.h"

#include <cmath>

namespace eng {

EaseBackOut* EaseBackOut::create(ActionInterval* action) {
  return createCounted<EaseBackOut>(action);
}

float EaseBackOut::ease(float t) const {
  constexpr float overshoot = 1.70158f;
  t -= 1.0f;
  // At t = 0.5 this gives about 1.088.
  return t * t * ((overshoot + 1.0f) * t + overshoot) + 1.0f;
}

EaseBackOut* EaseBackOut::clone() const {
  return create(_inner->clone());
}

} // namespace eng
