/*
 * Hands the time straight to the shared bounce curve.
 */
#include "actions/EaseBounceOut.h"

#include "actions/EaseBounce.h"

#include <cmath>

namespace eng {

EaseBounceOut* EaseBounceOut::create(ActionInterval* action) {
  return createCounted<EaseBounceOut>(action);
}

float EaseBounceOut::ease(float t) const {
  return EaseBounce::bounceTime(t);
}

EaseBounceOut* EaseBounceOut::clone() const {
  // The copy wraps its own clone of the inner action.
  return create(_inner->clone());
}

} // namespace eng
