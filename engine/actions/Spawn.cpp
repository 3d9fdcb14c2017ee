/*
 * Runs child actions on one target at the same time. Starting starts them all; each update gives
 * the unfinished ones their share of the group's time, and a child reaching 1 is stopped and
 * flagged.
 */
#include "actions/Spawn.h"

#include <algorithm>

namespace eng {

Spawn* Spawn::createWithActions(const std::vector<FiniteTimeAction*>& actions) {
  return createCounted<Spawn>(actions);
}

bool Spawn::selfInit(const std::vector<FiniteTimeAction*>& actions) {
  float longest = 0.0f;
  for (FiniteTimeAction* action : actions) {
    if (action != nullptr) {
      _actions.pushBack(action);
      longest = std::max(longest, action->getDuration());
    }
  }
  return ActionInterval::selfInit(longest);
}

void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _finished.assign(_actions.size(), false);
  for (FiniteTimeAction* action : _actions) {
    action->startWithTarget(target);
  }
}

void Spawn::stop() {
  for (std::size_t i = 0; i < _actions.size(); ++i) {
    // The size check covers a stop before any start, when _finished is still empty.
    if (i < _finished.size() && !_finished[i]) {
      _actions[i]->stop();
    }
  }
  ActionInterval::stop();
}

void Spawn::update(float t) {
  float now = t * _duration;
  for (std::size_t i = 0; i < _actions.size() && _target != nullptr; ++i) {
    if (_finished[i]) {
      continue;
    }
    FiniteTimeAction* action = _actions[i];
    float length = action->getDuration();
    // With lengths 1 and 4, t 0.5 is 2 s: the first is capped at 1 and ends, the second gets 0.5.
    float share = length > 0.0f ? std::min(1.0f, now / length) : 1.0f;
    // Rounding must not leave the longest child just short of its end.
    if (t >= 1.0f) {
      share = 1.0f;
    }
    action->update(share);
    if (share >= 1.0f) {
      _finished[i] = true;
      action->stop();
    }
  }
}

Spawn* Spawn::clone() const {
  std::vector<FiniteTimeAction*> copies;
  for (FiniteTimeAction* action : _actions) {
    copies.push_back(action->clone());
  }
  return createWithActions(copies);
}

} // namespace eng
