/*
 * Drives the inner action by update alone, with progress passed through ease, while this action
 * keeps the time over the inner one's duration. The inner action is started and stopped along with
 * it.
 */
#include "actions/ActionEase.h"

namespace eng {

bool ActionEase::selfInit(ActionInterval* action, float parameter) {
  if (action == nullptr) {
    return false;
  }
  _inner = action;
  _parameter = parameter;
  return ActionInterval::selfInit(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _inner->startWithTarget(target);
}

void ActionEase::stop() {
  _inner->stop();
  ActionInterval::stop();
}

void ActionEase::update(float t) {
  _inner->update(ease(t));
}

} // namespace eng
