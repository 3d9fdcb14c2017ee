#pragma once

#include "actions/ActionEase.h"

namespace eng {

// Half a sine wave, slow at both ends.
class EaseSineInOut : public ActionEase {
public:
  static EaseSineInOut* create(ActionInterval* action);
  float ease(float t) const override;
  EaseSineInOut* clone() const override;

private:
  template <typename T, typename... Args>
  friend T* createCounted(Args&&... args);
  EaseSineInOut() = default;
  bool selfInit(ActionInterval* action) { return ActionEase::selfInit(action, 0.0f); }
};

} // namespace eng
