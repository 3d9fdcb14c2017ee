/*
 * Joins a reversed bounce curve for the first half to a plain one for the second, each at half
 * height.
 */
#include "actions/EaseBounceInOut.h"

#include "actions/EaseBounce.h"

#include <cmath>

namespace eng {

EaseBounceInOut* EaseBounceInOut::create(ActionInterval* action) {
  return createCounted<EaseBounceInOut>(action);
}

float EaseBounceInOut::ease(float t) const {
  if (t < 0.5f) {
    return (1.0f - EaseBounce::bounceTime(1.0f - t * 2.0f)) * 0.5f;
  }
  // The halves meet at 0.5, since bounceTime(0) is 0.
  return EaseBounce::bounceTime(t * 2.0f - 1.0f) * 0.5f + 0.5f;
}

EaseBounceInOut* EaseBounceInOut::clone() const {
  return create(_inner->clone());
}

} // namespace eng
