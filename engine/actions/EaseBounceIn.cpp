/*
 * Runs the shared bounce curve backwards in both time and value.
 */
#include "actions/EaseBounceIn.h"

#include "actions/EaseBounce.h"

#include <cmath>

namespace eng {

EaseBounceIn* EaseBounceIn::create(ActionInterval* action) {
  return createCounted<EaseBounceIn>(action);
}

float EaseBounceIn::ease(float t) const {
  // bounceTime(1) is 1, so t = 0 gives 0.
  return 1.0f - EaseBounce::bounceTime(1.0f - t);
}

EaseBounceIn* EaseBounceIn::clone() const {
  return create(_inner->clone());
}

} // namespace eng
