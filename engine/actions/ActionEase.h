#pragma once

#include "actions/ActionInterval.h"
#include "base/RefPtr.h"

namespace eng {

// Runs an action with its progress reshaped by an easing curve.
class ActionEase : public ActionInterval {
public:
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  ActionInterval* getInnerAction() const { return _inner.get(); }
  // The curve: progress in, eased progress out (0 -> 0, 1 -> 1).
  virtual float ease(float t) const = 0;

protected:
  ActionEase() = default;
  bool selfInit(ActionInterval* action, float parameter);

  RefPtr<ActionInterval> _inner;
  // The curve's rate or period.
  float _parameter = 0.0f;
};

} // namespace eng
