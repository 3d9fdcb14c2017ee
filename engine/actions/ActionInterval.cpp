#include "actions/ActionInterval.h"

#include <algorithm>

namespace eng {

bool ActionInterval::selfInit(float duration) {
  _duration = std::max(0.0f, duration);
  return true;
}

void ActionInterval::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  _elapsed = 0.0f;
  _stepped = false;
}

void ActionInterval::step(float dt) {
  _elapsed += dt;
  _stepped = true;
  float t = _duration > 0.0f ? std::clamp(_elapsed / _duration, 0.0f, 1.0f) : 1.0f;
  update(t);
}

bool ActionInterval::isDone() const {
  return _stepped && _elapsed >= _duration;
}

} // namespace eng
