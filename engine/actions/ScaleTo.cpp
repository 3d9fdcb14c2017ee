/*
 * Moves a target's x and y scales in a straight line from those found at the start to given end
 * values.
 */
#include "actions/ScaleTo.h"

#include "2d/Node.h"
#include "base/Assert.h"

namespace eng {

ScaleTo* ScaleTo::create(float duration, float scale) {
  return createCounted<ScaleTo>(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
  return createCounted<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::selfInit(float duration, float scaleX, float scaleY) {
  ActionInterval::selfInit(duration);
  _endX = scaleX;
  _endY = scaleY;
  return true;
}

void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _startX = target->getScaleX();
  _startY = target->getScaleY();
  // The end values stay untouched, so a clone gets the same ones and a new start measures afresh.
  // From 1 to 3, t 0.5 gives 2.
  _deltaX = _endX - _startX;
  _deltaY = _endY - _startY;
}

void ScaleTo::update(float t) {
  ENG_ASSERT(_target != nullptr);
  if (_target != nullptr) {
    _target->setScaleX(_startX + _deltaX * t);
    _target->setScaleY(_startY + _deltaY * t);
  }
}

ScaleTo* ScaleTo::clone() const {
  return create(_duration, _endX, _endY);
}

} // namespace eng
