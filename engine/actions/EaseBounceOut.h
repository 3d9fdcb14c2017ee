/*
 * Declares an ease around an interval action that follows the shared bounce curve unchanged.
 */
#pragma once

#include "actions/ActionEase.h"

namespace eng {

// Lands with bounces.
class EaseBounceOut : public ActionEase {
public:
  static EaseBounceOut* create(ActionInterval* action);
  float ease(float t) const override;
  EaseBounceOut* clone() const override;

private:
  template <typename T, typename... Args>
  friend T* createCounted(Args&&... args);
  // Private, so that instances are made through create and go through selfInit.
  EaseBounceOut() = default;
  bool selfInit(ActionInterval* action) { return ActionEase::selfInit(action, 0.0f); }
};

} // namespace eng
