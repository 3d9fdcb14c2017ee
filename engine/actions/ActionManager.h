#pragma once

#include "actions/Action.h"
#include "base/RefPtr.h"

#include <unordered_map>
#include <vector>

namespace eng {

class Action;
class Node;

// Steps every running action once a frame. Targets are not owned: a node drops its
// actions when it is cleaned up or destroyed. While an action steps, it and its
// target are kept alive, so an action may remove its own node.
class ActionManager {
public:
  void addAction(Action* action, Node* target, bool paused);
  void removeAction(Action* action);
  void removeActionByTag(int tag, Node* target);
  void removeAllActionsByTag(int tag, Node* target);
  void removeAllActionsFromTarget(Node* target);
  void removeAllActions();
  Action* getActionByTag(int tag, const Node* target) const;
  std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;

  void pauseTarget(Node* target);
  void resumeTarget(Node* target);
  bool isTargetPaused(const Node* target) const;

  void update(float dt);

private:
  struct Element {
    std::vector<RefPtr<Action>> actions;
    bool paused = false;
  };
  Element* find(const Node* target);
  const Element* find(const Node* target) const;
  void eraseEmpty(const Node* target);

  std::unordered_map<const Node*, Element> _elements;
  // Targets in the order they first got an action, for a stable stepping order.
  std::vector<Node*> _order;
  std::vector<Node*> _steppedTargets;
  std::vector<RefPtr<Action>> _steppedActions;
};

} // namespace eng
