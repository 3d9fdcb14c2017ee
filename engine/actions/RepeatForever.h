#pragma once

#include "actions/ActionInterval.h"
#include "base/RefPtr.h"

namespace eng {

// Runs an action again and again until stopped; time left over when one round
// ends counts towards the next.
class RepeatForever : public ActionInterval {
public:
  static RepeatForever* create(ActionInterval* action);

  void startWithTarget(Node* target) override;
  void stop() override;
  void step(float dt) override;
  void update(float) override {}
  bool isDone() const override { return false; }
  RepeatForever* clone() const override;

private:
  template <typename T, typename... Args>
  friend T* createCounted(Args&&... args);
  RepeatForever() = default;
  bool selfInit(ActionInterval* action);

  RefPtr<ActionInterval> _inner;
};

} // namespace eng
