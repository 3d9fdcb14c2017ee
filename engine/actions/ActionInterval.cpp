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

namespace {
// Frame times summed in floats fall a little short of the exact total; an action
// that is this close to its end has reached it.
constexpr float EndTolerance = 1e-4f;
} // namespace

void ActionInterval::step(float dt) {
  _elapsed += dt;
  _stepped = true;
  bool reached = _elapsed + EndTolerance >= _duration;
  float t = reached ? 1.0f : std::clamp(_elapsed / _duration, 0.0f, 1.0f);
  update(t);
}

bool ActionInterval::isDone() const {
  return _stepped && _elapsed + EndTolerance >= _duration;
}

} // namespace eng
