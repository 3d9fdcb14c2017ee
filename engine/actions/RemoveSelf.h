#pragma once

#include "actions/ActionInstant.h"

namespace eng {

// Removes the target from its parent (with cleanup by default).
class RemoveSelf : public ActionInstant {
public:
  static RemoveSelf* create(bool cleanup = true);
  void update(float t) override;
  RemoveSelf* clone() const override;

private:
  template <typename T, typename... Args>
  friend T* createCounted(Args&&... args);
  RemoveSelf() = default;
  bool selfInit(bool cleanup);

  bool _cleanup = true;
};

} // namespace eng
