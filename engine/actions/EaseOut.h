/*
 * Declares an ease around an interval action, shaped by a rate.
 */
#pragma once

#include "actions/ActionEase.h"

namespace eng {

// Ends slow: t to the power 1 / rate.
class EaseOut : public ActionEase {
public:
  // The rate must not be 0, because ease divides by it; a rate above 1 gives the slow end.
  static EaseOut* create(ActionInterval* action, float rate);
  float ease(float t) const override;
  EaseOut* clone() const override;

private:
  template <typename T, typename... Args>
  friend T* createCounted(Args&&... args);
  EaseOut() = default;
  bool selfInit(ActionInterval* action, float rate) { return ActionEase::selfInit(action, rate); }
};

} // namespace eng
