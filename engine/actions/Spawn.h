/*
 * Pairs each child action with a finished flag, so children of different lengths can end
 * separately within one run. Null entries are dropped on the way in.
 */
#pragma once

#include "actions/ActionInterval.h"
#include "base/RefVector.h"

#include <cstddef>
#include <vector>

namespace eng {

// Runs actions side by side; the length is the longest of theirs.
class Spawn : public ActionInterval {
public:
  template <typename... Actions>
  static Spawn* create(Actions... actions) {
    std::vector<FiniteTimeAction*> list;
    (append(list, actions), ...);
    return createWithActions(list);
  }
  static Spawn* createWithActions(const std::vector<FiniteTimeAction*>& actions);

  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  Spawn* clone() const override;

private:
  template <typename T, typename... Args>
  friend T* createCounted(Args&&... args);
  Spawn() = default;
  bool selfInit(const std::vector<FiniteTimeAction*>& actions);
  static void append(std::vector<FiniteTimeAction*>& list, FiniteTimeAction* action) {
    if (action != nullptr) {
      list.push_back(action);
    }
  }
  // Chosen by exact match for a literal nullptr, so a trailing one adds nothing to the list.
  static void append(std::vector<FiniteTimeAction*>&, std::nullptr_t) {}

  RefVector<FiniteTimeAction> _actions;
  // Shares its index with _actions; sized and cleared by startWithTarget.
  std::vector<bool> _finished;
};

} // namespace eng
