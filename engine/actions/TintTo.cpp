/*
 * Blends a target's colour, channel by channel, from the one found at the start to a given one.
 */
#include "actions/TintTo.h"

#include "2d/Node.h"
#include "base/Assert.h"

#include <cmath>

namespace eng {

TintTo* TintTo::create(float duration, const Color3B& color) {
  return createCounted<TintTo>(duration, color);
}

bool TintTo::selfInit(float duration, const Color3B& color) {
  ActionInterval::selfInit(duration);
  _to = color;
  return true;
}

void TintTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _from = target->getColor();
}

void TintTo::update(float t) {
  ENG_ASSERT(_target != nullptr);
  if (_target == nullptr) {
    return;
  }
  // Float keeps fractions and negative differences until the final rounding: 200 to 101 at t 0.5
  // is 150.5, stored as 151. With t from 0 to 1 the result fits the byte.
  auto mix = [t](std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>(
        std::lround(static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * t));
  };
  _target->setColor(Color3B(mix(_from.r, _to.r), mix(_from.g, _to.g), mix(_from.b, _to.b)));
}

TintTo* TintTo::clone() const {
  return create(_duration, _to);
}

} // namespace eng
