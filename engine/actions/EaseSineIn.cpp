/*
 * Eases along 1 minus the first quarter of a cosine.
 */
#include "actions/EaseSineIn.h"

#include <cmath>
#include <numbers>

namespace eng {

namespace {
constexpr float PI = std::numbers::pi_v<float>;
}

EaseSineIn* EaseSineIn::create(ActionInterval* action) {
  return createCounted<EaseSineIn>(action);
}

float EaseSineIn::ease(float t) const {
  // At t = 0.5 this gives about 0.293, behind linear time.
  return 1.0f - std::cos(t * PI / 2.0f);
}

EaseSineIn* EaseSineIn::clone() const {
  return create(_inner->clone());
}

} // namespace eng
