#pragma once

#include "actions/ActionInterval.h"

namespace eng {

// Turns the target to an angle in degrees the short way round.
class RotateTo : public ActionInterval {
public:
  static RotateTo* create(float duration, float degrees);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  RotateTo* clone() const override;

private:
  template <typename T, typename... Args>
  friend T* createCounted(Args&&... args);
  RotateTo() = default;
  bool selfInit(float duration, float degrees);

  float _end = 0.0f;
  float _start = 0.0f;
  float _delta = 0.0f;
};

} // namespace eng
