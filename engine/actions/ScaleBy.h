#pragma once

#include "actions/ScaleTo.h"

namespace eng {

// Multiplies the target's scales by given factors.
class ScaleBy : public ScaleTo {
public:
  static ScaleBy* create(float duration, float scale);
  static ScaleBy* create(float duration, float scaleX, float scaleY);
  void startWithTarget(Node* target) override;
  ScaleBy* clone() const override;

private:
  template <typename T, typename... Args>
  friend T* createCounted(Args&&... args);
  ScaleBy() = default;
};

} // namespace eng
