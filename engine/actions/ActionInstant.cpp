/*
 * Runs update once with full progress, marking the action done beforehand, so isDone already holds
 * during that update; starting it again resets this.
 */
#include "actions/ActionInstant.h"

namespace eng {

void ActionInstant::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  _done = false;
}

void ActionInstant::step(float) {
  _done = true;
  update(1.0f);
}

} // namespace eng
