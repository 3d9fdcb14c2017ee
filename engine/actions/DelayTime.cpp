/*
 * Builds a delay from its duration alone, which clone passes on.
 */
#include "actions/DelayTime.h"

namespace eng {

DelayTime* DelayTime::create(float duration) {
  return createCounted<DelayTime>(duration);
}

DelayTime* DelayTime::clone() const {
  return create(_duration);
}

} // namespace eng
