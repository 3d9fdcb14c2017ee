/*
 * Declares an interval action that owns a reference to the inner action and counts finished
 * rounds.
 */
#pragma once

#include "actions/ActionInterval.h"
#include "base/RefPtr.h"

namespace eng {

// Runs an action a number of times in a row.
class Repeat : public ActionInterval {
public:
  static Repeat* create(FiniteTimeAction* action, unsigned times);

  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  Repeat* clone() const override;

private:
  template <typename T, typename... Args>
  friend T* createCounted(Args&&... args);
  Repeat() = default;
  bool selfInit(FiniteTimeAction* action, unsigned times);

  RefPtr<FiniteTimeAction> _inner;
  unsigned _times = 1;
  // Rounds finished in this run, back to 0 on each start.
  unsigned _executed = 0;
  // While set, stop also stops the inner action.
  bool _innerRunning = false;
};

} // namespace eng
