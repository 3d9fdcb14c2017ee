/*
 * Declares an instant action with no settings of its own.
 */
#pragma once

#include "actions/ActionInstant.h"

namespace eng {

// Hides the target.
class Hide : public ActionInstant {
public:
  static Hide* create();
  void update(float t) override;
  Hide* clone() const override;

private:
  template <typename T, typename... Args>
  friend T* createCounted(Args&&... args);
  Hide() = default;
  // There is nothing to set up, so this cannot fail.
  bool selfInit() { return true; }
};

} // namespace eng
