/*
 * Eases with a cubic that dips below 0 before rising to 1.
 */
#include "actions/EaseBackIn.h"

#include <cmath>

namespace eng {

EaseBackIn* EaseBackIn::create(ActionInterval* action) {
  return createCounted<EaseBackIn>(action);
}

float EaseBackIn::ease(float t) const {
  constexpr float overshoot = 1.70158f;
  // At t = 0.5 this gives about -0.088.
  return t * t * ((overshoot + 1.0f) * t - overshoot);
}

EaseBackIn* EaseBackIn::clone() const {
  return create(_inner->clone());
}

} // namespace eng
