#pragma once

#include "base/Ref.h"

namespace eng {

class Node;

// Something a node does over time. The action manager steps running actions once a
// frame with the frame's elapsed seconds; an action is bound to one target while it runs.
// stop() lets go of the target. A callback inside a sequence, spawn or repeat may stop
// the action around it, so those check their target after every inner step and leave
// the rest undone; a single action updated with no target was driven out of order.
class Action : public Ref {
public:
  static constexpr int INVALID_TAG = -1;

  virtual void startWithTarget(Node* target);
  virtual void stop();
  virtual void step(float dt) = 0;
  // Progress in [0, 1].
  virtual void update(float t) = 0;
  virtual bool isDone() const = 0;
  // A fresh copy, not started, handed back autoreleased.
  virtual Action* clone() const = 0;

  Node* getTarget() const { return _target; }
  Node* getOriginalTarget() const { return _originalTarget; }
  int getTag() const { return _tag; }
  void setTag(int tag) { _tag = tag; }

protected:
  Action() = default;

  Node* _target = nullptr;
  Node* _originalTarget = nullptr;
  int _tag = INVALID_TAG;
};

} // namespace eng
