/*
 * Declares an ease around an interval action with one rate for both halves.
 */
#pragma once

#include "actions/ActionEase.h"

namespace eng {

// Slow at both ends, at a rate.
class EaseInOut : public ActionEase {
public:
  static EaseInOut* create(ActionInterval* action, float rate);
  float ease(float t) const override;
  EaseInOut* clone() const override;

private:
  template <typename T, typename... Args>
  friend T* createCounted(Args&&... args);
  EaseInOut() = default;
  // The base keeps the rate as its parameter, where ease and clone read it.
  bool selfInit(ActionInterval* action, float rate) { return ActionEase::selfInit(action, rate); }
};

} // namespace eng
