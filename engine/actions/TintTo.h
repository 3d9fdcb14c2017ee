/*
 * Holds the end colour set at creation and the colour found at the start, between which update
 * blends.
 */
#pragma once

#include "actions/ActionInterval.h"
#include "renderer/Color3B.h"

namespace eng {

// Changes the target's colour to a value.
class TintTo : public ActionInterval {
public:
  static TintTo* create(float duration, const Color3B& color);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  TintTo* clone() const override;

private:
  template <typename T, typename... Args>
  friend T* createCounted(Args&&... args);
  TintTo() = default;
  bool selfInit(float duration, const Color3B& color);

  Color3B _to;
  // Overwritten at each start, so a rerun begins from the target's colour at that moment.
  Color3B _from;
};

} // namespace eng
