/*
 * Declares an ease around an interval action with a fixed curve and no settings.
 */
#pragma once

#include "actions/ActionEase.h"

namespace eng {

// A quarter sine wave, slow start.
class EaseSineIn : public ActionEase {
public:
  static EaseSineIn* create(ActionInterval* action);
  float ease(float t) const override;
  // Clones the inner action as well, so the copy does not share it.
  EaseSineIn* clone() const override;

private:
  template <typename T, typename... Args>
  friend T* createCounted(Args&&... args);
  EaseSineIn() = default;
  bool selfInit(ActionInterval* action) { return ActionEase::selfInit(action, 0.0f); }
};

} // namespace eng
