#pragma once

#include "actions/ActionInterval.h"
#include "base/Vec2.h"

namespace eng {

// Moves the target by a distance. Moves running side by side add up: each one
// carries on from wherever the others put the target.
class MoveBy : public ActionInterval {
public:
  static MoveBy* create(float duration, const Vec2& delta);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  MoveBy* clone() const override;

protected:
  template <typename T, typename... Args>
  friend T* createCounted(Args&&... args);
  MoveBy() = default;
  bool selfInit(float duration, const Vec2& delta);

  Vec2 _delta;
  Vec2 _start;
  Vec2 _previous;
};

} // namespace eng
