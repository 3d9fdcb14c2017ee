/*
 * Declares an action without fields, so selfInit has nothing to store and simply returns true.
 */
#pragma once

#include "actions/ActionInstant.h"

namespace eng {

// Makes the target visible.
class Show : public ActionInstant {
public:
  static Show* create();
  void update(float t) override;
  Show* clone() const override;

private:
  template <typename T, typename... Args>
  friend T* createCounted(Args&&... args);
  Show() = default;
  bool selfInit() { return true; }
};

} // namespace eng
