/*
 * Moves the target to its start point plus a share of the distance on each update.
 */
#include "actions/MoveBy.h"

#include "2d/Node.h"
#include "base/Assert.h"

namespace eng {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
  return createCounted<MoveBy>(duration, delta);
}

bool MoveBy::selfInit(float duration, const Vec2& delta) {
  ActionInterval::selfInit(duration);
  _delta = delta;
  return true;
}

void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _start = _previous = target->getPosition();
}

void MoveBy::update(float t) {
  ENG_ASSERT(_target != nullptr);
  if (_target == nullptr) {
    return;
  }
  Vec2 current = _target->getPosition();
  // Takes in movement by others: if this action left x at 10 and it is now 13, the start shifts by
  // 3.
  _start += current - _previous;
  Vec2 next = _start + _delta * t;
  _target->setPosition(next);
  _previous = next;
}

MoveBy* MoveBy::clone() const {
  return create(_duration, _delta);
}

} // namespace eng
