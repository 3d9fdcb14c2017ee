/*
 * Turns a target by an angle relative to the rotation it has at the start. Each update sets the
 * start angle plus the share t of the turn, so steps never add up rounding.
 */
#include "actions/RotateBy.h"

#include "2d/Node.h"
#include "base/Assert.h"

namespace eng {

RotateBy* RotateBy::create(float duration, float degrees) {
  return createCounted<RotateBy>(duration, degrees);
}

bool RotateBy::selfInit(float duration, float degrees) {
  ActionInterval::selfInit(duration);
  _delta = degrees;
  return true;
}

void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _start = target->getRotation();
}

void RotateBy::update(float t) {
  ENG_ASSERT(_target != nullptr);
  if (_target != nullptr) {
    _target->setRotation(_start + _delta * t);
  }
}

RotateBy* RotateBy::clone() const {
  return create(_duration, _delta);
}

} // namespace eng
