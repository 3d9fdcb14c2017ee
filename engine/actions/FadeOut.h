#pragma once

#include "actions/FadeTo.h"

namespace eng {

// Fades the target out to transparent.
class FadeOut : public FadeTo {
public:
  static FadeOut* create(float duration);
  FadeOut* clone() const override;

private:
  template <typename T, typename... Args>
  friend T* createCounted(Args&&... args);
  FadeOut() = default;
  bool selfInit(float duration) { return FadeTo::selfInit(duration, 0); }
};

} // namespace eng
