#pragma once

#include "actions/FiniteTimeAction.h"

namespace eng {

// An action that happens at once, at its first step.
class ActionInstant : public FiniteTimeAction {
public:
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override { return _done; }
  ActionInstant* clone() const override = 0;

protected:
  ActionInstant() = default;
  bool _done = false;
};

} // namespace eng
