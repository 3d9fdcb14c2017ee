/*
 * Creates and clones a fade to full opacity from its duration.
 */
#include "actions/FadeIn.h"

namespace eng {

FadeIn* FadeIn::create(float duration) {
  return createCounted<FadeIn>(duration);
}

FadeIn* FadeIn::clone() const {
  return create(_duration);
}

} // namespace eng
