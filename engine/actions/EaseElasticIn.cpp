/*
 * Eases with a sine wave that swings wider as t nears 1, its period held in _parameter.
 */
#include "actions/EaseElasticIn.h"

#include <cmath>
#include <numbers>

namespace eng {

namespace {
constexpr float PI = std::numbers::pi_v<float>;
}

EaseElasticIn* EaseElasticIn::create(ActionInterval* action, float period) {
  return createCounted<EaseElasticIn>(action, period);
}

float EaseElasticIn::ease(float t) const {
  // At t = 0 the formula would leave about -0.0005 with period 0.3, so the ends bypass it.
  if (t <= 0.0f || t >= 1.0f) {
    return t;
  }
  float s = _parameter / 4.0f;
  t -= 1.0f;
  return -std::pow(2.0f, 10.0f * t) * std::sin((t - s) * 2.0f * PI / _parameter);
}

EaseElasticIn* EaseElasticIn::clone() const {
  return create(_inner->clone(), _parameter);
}

} // namespace eng
