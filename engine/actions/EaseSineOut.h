/*
 * Declares an ease around an interval action with a fixed curve, so the inner action is its only
 * input.
 */
#pragma once

#include "actions/ActionEase.h"

namespace eng {

// A quarter sine wave, slow end.
class EaseSineOut : public ActionEase {
public:
  static EaseSineOut* create(ActionInterval* action);
  float ease(float t) const override;
  EaseSineOut* clone() const override;

private:
  template <typename T, typename... Args>
  friend T* createCounted(Args&&... args);
  EaseSineOut() = default;
  // The 0 fills a parameter that ease does not read.
  bool selfInit(ActionInterval* action) { return ActionEase::selfInit(action, 0.0f); }
};

} // namespace eng
