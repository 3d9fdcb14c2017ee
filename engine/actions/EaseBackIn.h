/*
 * Declares an ease around an interval action whose result can fall below 0, so the inner action
 * must cope with negative time.
 */
#pragma once

#include "actions/ActionEase.h"

namespace eng {

// Pulls back a little before leaving.
class EaseBackIn : public ActionEase {
public:
  static EaseBackIn* create(ActionInterval* action);
  float ease(float t) const override;
  EaseBackIn* clone() const override;

private:
  template <typename T, typename... Args>
  friend T* createCounted(Args&&... args);
  EaseBackIn() = default;
  // The curve has no setting, so the base gets 0.
  bool selfInit(ActionInterval* action) { return ActionEase::selfInit(action, 0.0f); }
};

} // namespace eng
