#pragma once

#include "actions/ActionInterval.h"
#include "base/Vec2.h"

namespace eng {

// Moves the target by a distance in a number of parabolic hops of a height.
class JumpBy : public ActionInterval {
public:
  static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  JumpBy* clone() const override;

private:
  template <typename T, typename... Args>
  friend T* createCounted(Args&&... args);
  JumpBy() = default;
  bool selfInit(float duration, const Vec2& delta, float height, int jumps);

  Vec2 _delta;
  float _height = 0.0f;
  int _jumps = 1;
  Vec2 _start;
  Vec2 _previous;
};

} // namespace eng
