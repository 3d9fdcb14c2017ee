/*
 * Eases by raising t to the rate held in _parameter.
 */
#include "actions/EaseIn.h"

#include <cmath>

namespace eng {

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
  return createCounted<EaseIn>(action, rate);
}

float EaseIn::ease(float t) const {
  // With rate 2, t = 0.5 gives 0.25.
  return std::pow(t, _parameter);
}

EaseIn* EaseIn::clone() const {
  return create(_inner->clone(), _parameter);
}

} // namespace eng
