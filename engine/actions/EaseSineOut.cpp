/*
 * Eases along the first quarter of a sine wave.
 */
#include "actions/EaseSineOut.h"

#include <cmath>
#include <numbers>

namespace eng {

namespace {
constexpr float PI = std::numbers::pi_v<float>;
}

EaseSineOut* EaseSineOut::create(ActionInterval* action) {
  return createCounted<EaseSineOut>(action);
}

float EaseSineOut::ease(float t) const {
  // At t = 0.5 this gives about 0.707, ahead of linear time.
  return std::sin(t * PI / 2.0f);
}

EaseSineOut* EaseSineOut::clone() const {
  return create(_inner->clone());
}

} // namespace eng
