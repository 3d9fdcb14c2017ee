/*
 * Turns a target to an absolute angle. The start and the signed difference are fixed once, at the
 * start, and each update blends along them.
 */
#include "actions/RotateTo.h"

#include "2d/Node.h"
#include "base/Assert.h"

#include <cmath>

namespace eng {

RotateTo* RotateTo::create(float duration, float degrees) {
  return createCounted<RotateTo>(duration, degrees);
}

bool RotateTo::selfInit(float duration, float degrees) {
  ActionInterval::selfInit(duration);
  _end = degrees;
  return true;
}

void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _start = std::fmod(target->getRotation(), 360.0f);
  _delta = std::fmod(_end - _start, 360.0f);
  // From 350 to 10 the difference is -340; adding 360 makes it a turn of 20.
  if (_delta > 180.0f) {
    _delta -= 360.0f;
  } else if (_delta < -180.0f) {
    _delta += 360.0f;
  }
}

void RotateTo::update(float t) {
  ENG_ASSERT(_target != nullptr);
  if (_target != nullptr) {
    _target->setRotation(_start + _delta * t);
  }
}

RotateTo* RotateTo::clone() const {
  return create(_duration, _end);
}

} // namespace eng
