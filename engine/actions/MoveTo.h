/*
 * Declares a MoveBy that inherits update and changes how the distance is found.
 */
#pragma once

#include "actions/MoveBy.h"

namespace eng {

// Moves the target to a point.
class MoveTo : public MoveBy {
public:
  static MoveTo* create(float duration, const Vec2& position);
  void startWithTarget(Node* target) override;
  MoveTo* clone() const override;

private:
  template <typename T, typename... Args>
  friend T* createCounted(Args&&... args);
  MoveTo() = default;
  bool selfInit(float duration, const Vec2& position);

  // Kept beside _delta so that a restart or clone can aim again.
  Vec2 _end;
};

} // namespace eng
