/*
 * Maps its own time onto equal rounds of the inner action. Each update finishes the rounds that
 * are due, then plays the current one part way.
 */
#include "actions/Repeat.h"

namespace eng {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
  return createCounted<Repeat>(action, times);
}

bool Repeat::selfInit(FiniteTimeAction* action, unsigned times) {
  if (action == nullptr) {
    return false;
  }
  _inner = action;
  _times = times;
  return ActionInterval::selfInit(action->getDuration() * static_cast<float>(times));
}

void Repeat::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _executed = 0;
  _innerRunning = false;
  if (_times > 0) {
    _inner->startWithTarget(target);
    _innerRunning = true;
  }
}

void Repeat::stop() {
  if (_innerRunning) {
    _inner->stop();
    _innerRunning = false;
  }
  ActionInterval::stop();
}

void Repeat::update(float t) {
  Node* target = _target;
  float length = _inner->getDuration();
  float now = t * _duration;
  // With length 2, a time of 5 finishes the rounds ending at 2 and 4. The margin absorbs rounding,
  // and t >= 1 finishes whatever is left.
  while (
      _executed < _times && target != nullptr &&
      (t >= 1.0f || length <= 0.0f || now + 1e-4f >= length * static_cast<float>(_executed + 1))) {
    if (!_innerRunning) {
      _inner->startWithTarget(target);
    }
    _inner->update(1.0f);
    _inner->stop();
    _innerRunning = false;
    ++_executed;
    // Running the inner action may have cleared the target, and then no further round may start.
    if (_target == nullptr) {
      return;
    }
  }
  if (_executed < _times && target != nullptr) {
    if (!_innerRunning) {
      _inner->startWithTarget(target);
      _innerRunning = true;
    }
    // The length is above 0 here, because otherwise the loop would have finished all rounds.
    _inner->update((now - length * static_cast<float>(_executed)) / length);
  }
}

Repeat* Repeat::clone() const {
  return create(_inner->clone(), _times);
}

} // namespace eng
