/*
 * Declares an ease around an interval action, shaped by a rate.
 */
#pragma once

#include "actions/ActionEase.h"

namespace eng {

// Starts slow: t to the power rate.
class EaseIn : public ActionEase {
public:
  // Rate 1 leaves the time unchanged, and the slow start needs a rate above 1.
  static EaseIn* create(ActionInterval* action, float rate);
  float ease(float t) const override;
  EaseIn* clone() const override;

private:
  template <typename T, typename... Args>
  friend T* createCounted(Args&&... args);
  EaseIn() = default;
  bool selfInit(ActionInterval* action, float rate) { return ActionEase::selfInit(action, rate); }
};

} // namespace eng
