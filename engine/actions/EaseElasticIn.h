#pragma once

#include "actions/ActionEase.h"

namespace eng {

// Winds up like a spring before leaving (period 0.3 by default).
class EaseElasticIn : public ActionEase {
public:
  static EaseElasticIn* create(ActionInterval* action, float period = 0.3f);
  float ease(float t) const override;
  EaseElasticIn* clone() const override;

private:
  template <typename T, typename... Args>
  friend T* createCounted(Args&&... args);
  EaseElasticIn() = default;
  bool selfInit(ActionInterval* action, float period) {
    return ActionEase::selfInit(action, period);
  }
};

} // namespace eng
