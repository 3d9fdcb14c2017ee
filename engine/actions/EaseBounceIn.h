/*
 * Declares an ease around an interval action that takes its shape from the shared bounce curve.
 */
#pragma once

#include "actions/ActionEase.h"

namespace eng {

// Takes off with bounces.
class EaseBounceIn : public ActionEase {
public:
  static EaseBounceIn* create(ActionInterval* action);
  float ease(float t) const override;
  EaseBounceIn* clone() const override;

private:
  // Lets createCounted reach the private constructor and selfInit.
  template <typename T, typename... Args>
  friend T* createCounted(Args&&... args);
  EaseBounceIn() = default;
  bool selfInit(ActionInterval* action) { return ActionEase::selfInit(action, 0.0f); }
};

} // namespace eng
