/*
 * Plays child actions in order on one timeline. Creation records where each child begins; update
 * turns the overall t into seconds and hands the current child its own share, starting and
 * stopping children as their spans are passed.
 */
#include "actions/Sequence.h"

namespace eng {

Sequence* Sequence::createWithActions(const std::vector<FiniteTimeAction*>& actions) {
  return createCounted<Sequence>(actions);
}

bool Sequence::selfInit(const std::vector<FiniteTimeAction*>& actions) {
  float total = 0.0f;
  for (FiniteTimeAction* action : actions) {
    if (action == nullptr) {
      continue;
    }
    _actions.pushBack(action);
    _starts.push_back(total);
    total += action->getDuration();
  }
  return ActionInterval::selfInit(total);
}

void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _current = 0;
  _currentStarted = false;
}

void Sequence::stop() {
  // Earlier children were already stopped by update, so just a started current one needs it.
  if (_current < _actions.size() && _currentStarted) {
    _actions[_current]->stop();
  }
  ActionInterval::stop();
}

void Sequence::update(float t) {
  float now = t * _duration;
  Node* target = _target;
  while (_current < _actions.size() && _target != nullptr) {
    FiniteTimeAction* action = _actions[_current];
    if (!_currentStarted) {
      action->startWithTarget(target);
      _currentStarted = true;
    }
    float start = _starts[_current];
    float length = action->getDuration();
    // With lengths 1 and 2, t 0.5 is 1.5 s: the first child finishes and the second gets 0.25. The
    // slack absorbs rounding at a boundary, and t 1 finishes whatever is left.
    if (t >= 1.0f || now + 1e-4f >= start + length) {
      action->update(1.0f);
      action->stop();
      ++_current;
      _currentStarted = false;
      continue;
    }
    action->update(length > 0.0f ? (now - start) / length : 1.0f);
    break;
  }
}

Sequence* Sequence::clone() const {
  std::vector<FiniteTimeAction*> copies;
  for (FiniteTimeAction* action : _actions) {
    copies.push_back(action->clone());
  }
  return createWithActions(copies);
}

} // namespace eng
