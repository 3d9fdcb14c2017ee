#pragma once

#include "actions/ActionEase.h"

namespace eng {

// Overshoots and settles like a spring (period 0.3 by default).
class EaseElasticOut : public ActionEase {
public:
  static EaseElasticOut* create(ActionInterval* action, float period = 0.3f);
  float ease(float t) const override;
  EaseElasticOut* clone() const override;

private:
  template <typename T, typename... Args>
  friend T* createCounted(Args&&... args);
  EaseElasticOut() = default;
  bool selfInit(ActionInterval* action, float period) {
    return ActionEase::selfInit(action, period);
  }
};

} // namespace eng
