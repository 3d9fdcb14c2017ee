/*
 * Creates and clones a fade to zero opacity from its duration.
 */
#include "actions/FadeOut.h"

namespace eng {

FadeOut* FadeOut::create(float duration) {
  return createCounted<FadeOut>(duration);
}

FadeOut* FadeOut::clone() const {
  return create(_duration);
}

} // namespace eng
