/*
 * Eases with a sine wave around 1 that dies away as t grows, its period held in _parameter.
 */
#include "actions/EaseElasticOut.h"

#include <cmath>
#include <numbers>

namespace eng {

namespace {
constexpr float PI = std::numbers::pi_v<float>;
}

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period) {
  return createCounted<EaseElasticOut>(action, period);
}

float EaseElasticOut::ease(float t) const {
  // At t = 1 the formula would give about 1.0005 with period 0.3, so the ends bypass it.
  if (t <= 0.0f || t >= 1.0f) {
    return t;
  }
  float s = _parameter / 4.0f;
  return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * 2.0f * PI / _parameter) + 1.0f;
}

EaseElasticOut* EaseElasticOut::clone() const {
  return create(_inner->clone(), _parameter);
}

} // namespace eng
