/*
 * Declares an ease around an interval action whose result can exceed 1, so the inner action must
 * cope with time past its end.
 */
#pragma once

#include "actions/ActionEase.h"

namespace eng {

// Overshoots a little and comes back.
class EaseBackOut : public ActionEase {
public:
  static EaseBackOut* create(ActionInterval* action);
  float ease(float t) const override;
  EaseBackOut* clone() const override;

private:
  template <typename T, typename... Args>
  friend T* createCounted(Args&&... args);
  EaseBackOut() = default;
  // ease reads no parameter, hence the 0.
  bool selfInit(ActionInterval* action) { return ActionEase::selfInit(action, 0.0f); }
};

} // namespace eng
