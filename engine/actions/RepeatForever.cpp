/*
 * Steps the inner action directly and starts it again on the same target each time it is done.
 */
#include "actions/RepeatForever.h"

namespace eng {

RepeatForever* RepeatForever::create(ActionInterval* action) {
  return createCounted<RepeatForever>(action);
}

bool RepeatForever::selfInit(ActionInterval* action) {
  if (action == nullptr) {
    return false;
  }
  _inner = action;
  // The duration covers a single round.
  return ActionInterval::selfInit(action->getDuration());
}

void RepeatForever::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _inner->startWithTarget(target);
}

void RepeatForever::stop() {
  _inner->stop();
  ActionInterval::stop();
}

void RepeatForever::step(float dt) {
  Node* target = _target;
  _inner->step(dt);
  // A bounded number of rounds a frame: a zero-length action repeats once a frame.
  for (int rounds = 0; rounds < 64 && target != nullptr && _target != nullptr && _inner->isDone();
       ++rounds) {
    // Read before the restart and carried into the next round so that the loop keeps time: length
    // 1 and elapsed 1.25 leave 0.25.
    float overflow = _inner->getElapsed() - _inner->getDuration();
    _inner->stop();
    _inner->startWithTarget(target);
    if (_inner->getDuration() <= 0.0f) {
      break;
    }
    _inner->step(overflow);
  }
}

RepeatForever* RepeatForever::clone() const {
  return create(_inner->clone());
}

} // namespace eng
