/*
 * Declares a fade whose end value is set at creation.
 */
#pragma once

#include "actions/ActionInterval.h"

#include <cstdint>

namespace eng {

// Changes the target's opacity to a value.
class FadeTo : public ActionInterval {
public:
  static FadeTo* create(float duration, std::uint8_t opacity);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  FadeTo* clone() const override;

protected:
  template <typename T, typename... Args>
  friend T* createCounted(Args&&... args);
  // Protected so that FadeIn and FadeOut can derive from this class and reuse selfInit.
  FadeTo() = default;
  bool selfInit(float duration, std::uint8_t opacity);

  std::uint8_t _to = 255;
  // Replaced by the target's opacity on each start.
  std::uint8_t _from = 255;
};

} // namespace eng
