/*
 * Binds an action to its node; stop clears only _target, so the original target still tells
 * ActionManager::removeAction where to look.
 */
#include "actions/Action.h"

namespace eng {

void Action::startWithTarget(Node* target) {
  _target = target;
  _originalTarget = target;
}

void Action::stop() {
  _target = nullptr;
}

} // namespace eng
