/*
 * Keeps a list of actions for each target and steps them in the order the targets were first
 * added. Steps and stops can call back into the manager, so the code works on copies, looks
 * elements up again after each step and holds references across calls. _elements and _order must
 * name the same targets: addAction enters a target in both, and eraseEmpty takes it out of both
 * once its list is empty.
 */
#include "actions/ActionManager.h"

#include "2d/Node.h"
#include "actions/Action.h"
#include "base/Assert.h"

#include <algorithm>

namespace eng {

ActionManager::Element* ActionManager::find(const Node* target) {
  auto it = _elements.find(target);
  return it == _elements.end() ? nullptr : &it->second;
}

const ActionManager::Element* ActionManager::find(const Node* target) const {
  auto it = _elements.find(target);
  return it == _elements.end() ? nullptr : &it->second;
}

void ActionManager::eraseEmpty(const Node* target) {
  auto it = _elements.find(target);
  if (it != _elements.end() && it->second.actions.empty()) {
    _elements.erase(it);
    std::erase(_order, target);
  }
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
  // A null action is a failed create (a missing picture); a null target is a slip.
  ENG_ASSERT(target != nullptr);
  if (action == nullptr || target == nullptr) {
    return;
  }
  // paused counts only for a target's first action; later ones follow the state the target already
  // has.
  auto [it, inserted] = _elements.try_emplace(target);
  if (inserted) {
    it->second.paused = paused;
    _order.push_back(target);
  }
  // Starting the action may remove it from the list again; this reference keeps it alive until the
  // call returns.
  RefPtr<Action> keep(action);
  it->second.actions.emplace_back(action);
  action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
  if (action == nullptr) {
    return;
  }
  // The original target is used because stop clears the current one. An action that was never
  // started has none and is not found.
  Node* target = action->getOriginalTarget();
  Element* element = find(target);
  if (element == nullptr) {
    return;
  }
  auto& list = element->actions;
  auto it = std::find(list.begin(), list.end(), action);
  if (it != list.end()) {
    // The list may hold the last reference, so one is kept for the stop call. Erasing first means
    // that a removal of the same action from within stop finds nothing.
    RefPtr<Action> keep = *it;
    list.erase(it);
    keep->stop();
    eraseEmpty(target);
  }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  Element* element = find(target);
  if (element == nullptr) {
    return;
  }
  for (const RefPtr<Action>& action : element->actions) {
    if (action->getTag() == tag) {
      removeAction(action.get());
      // The removal changes the list being walked and may erase the element, so the loop cannot go
      // on.
      return;
    }
  }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
  // Searches afresh after each removal, as stopping one action may remove others. INVALID_TAG
  // finds nothing here, so untagged actions stay.
  while (Action* action = getActionByTag(tag, target)) {
    removeAction(action);
  }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  Element* element = find(target);
  if (element == nullptr) {
    return;
  }
  // The list is emptied before anything is stopped, so an action that a stop adds to the target
  // goes into a new element and survives.
  std::vector<RefPtr<Action>> actions;
  actions.swap(element->actions);
  eraseEmpty(target);
  for (const RefPtr<Action>& action : actions) {
    action->stop();
  }
}

void ActionManager::removeAllActions() {
  // A copy, as eraseEmpty takes targets out of _order during the loop.
  std::vector<Node*> targets = _order;
  for (Node* target : targets) {
    removeAllActionsFromTarget(target);
  }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  const Element* element = find(target);
  if (element == nullptr || tag == Action::INVALID_TAG) {
    return nullptr;
  }
  for (const RefPtr<Action>& action : element->actions) {
    if (action->getTag() == tag) {
      return action.get();
    }
  }
  return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
  const Element* element = find(target);
  return element == nullptr ? 0 : element->actions.size();
}

void ActionManager::pauseTarget(Node* target) {
  if (Element* element = find(target)) {
    element->paused = true;
  }
}

void ActionManager::resumeTarget(Node* target) {
  if (Element* element = find(target)) {
    element->paused = false;
  }
}

bool ActionManager::isTargetPaused(const Node* target) const {
  const Element* element = find(target);
  return element != nullptr && element->paused;
}

void ActionManager::update(float dt) {
  // Copies, as steps may add or remove actions; kept between frames so that a frame
  // allocates nothing.
  std::vector<Node*>& targets = _steppedTargets;
  targets = _order;
  for (Node* target : targets) {
    // The node may have gone since the copy was made, so the pointer serves only as a key until
    // its element is found.
    Element* element = find(target);
    if (element == nullptr || element->paused) {
      continue;
    }
    RefPtr<Node> keepTarget(target);
    std::vector<RefPtr<Action>>& actions = _steppedActions;
    // An action that a step adds to this target waits for the next frame; one added to a target
    // further down the list still steps in this one.
    actions = element->actions;
    for (const RefPtr<Action>& action : actions) {
      // An earlier step may have paused the target or erased its element, which would leave the
      // old pointer dangling.
      element = find(target);
      if (element == nullptr || element->paused) {
        break;
      }
      auto& list = element->actions;
      // Removed by an earlier step of this pass: the copy still holds it, but it must not step
      // again.
      if (std::find(list.begin(), list.end(), action.get()) == list.end()) {
        continue;
      }
      action->step(dt);
      element = find(target);
      if (element == nullptr) {
        break;
      }
      if (action->isDone()) {
        removeAction(action.get());
      }
    }
    // Lets the actions go while keepTarget still holds the node they worked on.
    actions.clear();
  }
  targets.clear();
}

} // namespace eng
