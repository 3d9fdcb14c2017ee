/*
 * Eases with a power curve up to the middle and its mirror image after that.
 */
#include "actions/EaseInOut.h"

#include <cmath>

namespace eng {

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
  return createCounted<EaseInOut>(action, rate);
}

float EaseInOut::ease(float t) const {
  t *= 2.0f;
  if (t < 1.0f) {
    return 0.5f * std::pow(t, _parameter);
  }
  // With rate 2, t = 0.75 gives 1 - 0.5 * 0.25 = 0.875.
  return 1.0f - 0.5f * std::pow(2.0f - t, _parameter);
}

EaseInOut* EaseInOut::clone() const {
  return create(_inner->clone(), _parameter);
}

} // namespace eng
