/*
 * Blends the target's opacity in a straight line towards a fixed end value. startWithTarget must
 * run before update, as it reads the opacity to start from.
 */
#include "actions/FadeTo.h"

#include "2d/Node.h"
#include "base/Assert.h"

#include <cmath>

namespace eng {

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
  return createCounted<FadeTo>(duration, opacity);
}

bool FadeTo::selfInit(float duration, std::uint8_t opacity) {
  ActionInterval::selfInit(duration);
  _to = opacity;
  return true;
}

void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _from = target->getOpacity();
}

void FadeTo::update(float t) {
  ENG_ASSERT(_target != nullptr);
  if (_target != nullptr) {
    float value =
        static_cast<float>(_from) + (static_cast<float>(_to) - static_cast<float>(_from)) * t;
    // Rounds to the nearest value: from 0 to 255, t = 0.5 gives 127.5, stored as 128.
    _target->setOpacity(static_cast<std::uint8_t>(std::lround(value)));
  }
}

FadeTo* FadeTo::clone() const {
  return create(_duration, _to);
}

} // namespace eng
