/*
 * Turns a move to a point into a MoveBy with a distance worked out on start.
 */
#include "actions/MoveTo.h"

#include "2d/Node.h"

namespace eng {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
  return createCounted<MoveTo>(duration, position);
}

bool MoveTo::selfInit(float duration, const Vec2& position) {
  // The distance depends on the target, so it is zero until startWithTarget.
  MoveBy::selfInit(duration, Vec2());
  _end = position;
  return true;
}

void MoveTo::startWithTarget(Node* target) {
  MoveBy::startWithTarget(target);
  _delta = _end - target->getPosition();
}

MoveTo* MoveTo::clone() const {
  return create(_duration, _end);
}

} // namespace eng
