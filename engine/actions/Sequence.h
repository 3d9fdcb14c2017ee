#pragma once

#include "actions/ActionInterval.h"
#include "base/RefVector.h"

#include <cstddef>
#include <vector>

namespace eng {

// Runs actions one after the other; the length is the sum of theirs. Null entries
// (a trailing nullptr, a failed create) are left out.
class Sequence : public ActionInterval {
public:
  template <typename... Actions>
  static Sequence* create(Actions... actions) {
    std::vector<FiniteTimeAction*> list;
    (append(list, actions), ...);
    return createWithActions(list);
  }
  static Sequence* createWithActions(const std::vector<FiniteTimeAction*>& actions);

  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  Sequence* clone() const override;

private:
  template <typename T, typename... Args>
  friend T* createCounted(Args&&... args);
  Sequence() = default;
  bool selfInit(const std::vector<FiniteTimeAction*>& actions);
  static void append(std::vector<FiniteTimeAction*>& list, FiniteTimeAction* action) {
    if (action != nullptr) {
      list.push_back(action);
    }
  }
  static void append(std::vector<FiniteTimeAction*>&, std::nullptr_t) {}

  RefVector<FiniteTimeAction> _actions;
  std::vector<float> _starts;
  std::size_t _current = 0;
  bool _currentStarted = false;
};

} // namespace eng
