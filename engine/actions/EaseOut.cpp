/*
 * Eases by raising t to the inverse of the rate.
 */
#include "actions/EaseOut.h"

#include <cmath>

namespace eng {

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
  return createCounted<EaseOut>(action, rate);
}

float EaseOut::ease(float t) const {
  // With rate 2, t = 0.25 gives 0.5.
  return std::pow(t, 1.0f / _parameter);
}

EaseOut* EaseOut::clone() const {
  return create(_inner->clone(), _parameter);
}

} // namespace eng
