#pragma once

#include "actions/ActionInterval.h"

namespace eng {

// Does nothing for a while (a pause inside a sequence).
class DelayTime : public ActionInterval {
public:
  static DelayTime* create(float duration);
  void update(float) override {}
  DelayTime* clone() const override;

private:
  template <typename T, typename... Args>
  friend T* createCounted(Args&&... args);
  DelayTime() = default;
  bool selfInit(float duration) { return ActionInterval::selfInit(duration); }
};

} // namespace eng
