/*
 * Eases along half a cosine period, flipped and scaled to run from 0 to 1.
 */
#include "actions/EaseSineInOut.h"

#include <cmath>
#include <numbers>

namespace eng {

namespace {
constexpr float PI = std::numbers::pi_v<float>;
}

EaseSineInOut* EaseSineInOut::create(ActionInterval* action) {
  return createCounted<EaseSineInOut>(action);
}

float EaseSineInOut::ease(float t) const {
  // At t = 0.25 this gives about 0.146.
  return -0.5f * (std::cos(PI * t) - 1.0f);
}

EaseSineInOut* EaseSineInOut::clone() const {
  return create(_inner->clone());
}

} // namespace eng
