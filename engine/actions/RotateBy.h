#pragma once

#include "actions/ActionInterval.h"

namespace eng {

// Turns the target by an angle in degrees (clockwise when positive).
class RotateBy : public ActionInterval {
public:
  static RotateBy* create(float duration, float degrees);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  RotateBy* clone() const override;

private:
  template <typename T, typename... Args>
  friend T* createCounted(Args&&... args);
  RotateBy() = default;
  bool selfInit(float duration, float degrees);

  float _delta = 0.0f;
  float _start = 0.0f;
};

} // namespace eng
