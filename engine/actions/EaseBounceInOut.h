/*
 * Declares an ease around an interval action that uses the shared bounce curve once in each half.
 */
#pragma once

#include "actions/ActionEase.h"

namespace eng {

// Bounces at both ends.
class EaseBounceInOut : public ActionEase {
public:
  static EaseBounceInOut* create(ActionInterval* action);
  float ease(float t) const override;
  EaseBounceInOut* clone() const override;

private:
  template <typename T, typename... Args>
  friend T* createCounted(Args&&... args);
  EaseBounceInOut() = default;
  // The curve is fixed, so there is no parameter to pass on.
  bool selfInit(ActionInterval* action) { return ActionEase::selfInit(action, 0.0f); }
};

} // namespace eng
