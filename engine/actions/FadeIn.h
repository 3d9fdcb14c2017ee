#pragma once

#include "actions/FadeTo.h"

namespace eng {

// Fades the target in to full opacity.
class FadeIn : public FadeTo {
public:
  static FadeIn* create(float duration);
  FadeIn* clone() const override;

private:
  template <typename T, typename... Args>
  friend T* createCounted(Args&&... args);
  FadeIn() = default;
  bool selfInit(float duration) { return FadeTo::selfInit(duration, 255); }
};

} // namespace eng
