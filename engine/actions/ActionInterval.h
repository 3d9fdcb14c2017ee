#pragma once

#include "actions/FiniteTimeAction.h"

namespace eng {

// An action spread over its duration: each step adds the frame's seconds and
// updates with the share of the duration elapsed. A zero-length one completes at
// its first step.
class ActionInterval : public FiniteTimeAction {
public:
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override;
  float getElapsed() const { return _elapsed; }
  ActionInterval* clone() const override = 0;

protected:
  ActionInterval() = default;
  bool selfInit(float duration);

  float _elapsed = 0.0f;
  bool _stepped = false;
};

} // namespace eng
