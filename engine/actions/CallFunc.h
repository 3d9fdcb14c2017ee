/*
 * Declares an instant action that is built through create and keeps its function for both update
 * and clone.
 */
#pragma once

#include "actions/ActionInstant.h"

#include <functional>

namespace eng {

// Calls a function once.
class CallFunc : public ActionInstant {
public:
  static CallFunc* create(std::function<void()> function);
  void update(float t) override;
  CallFunc* clone() const override;

private:
  template <typename T, typename... Args>
  friend T* createCounted(Args&&... args);
  CallFunc() = default;
  bool selfInit(std::function<void()> function);

  // May be empty, in which case update does nothing.
  std::function<void()> _function;
};

} // namespace eng
