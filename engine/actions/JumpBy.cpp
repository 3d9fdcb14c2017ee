/*
 * Moves the target along a straight line and adds parabolic hops to y. Any shift made by others
 * between updates goes into the start point, so it is kept.
 */
#include "actions/JumpBy.h"

#include "2d/Node.h"
#include "base/Assert.h"

#include <cmath>

namespace eng {

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
  return createCounted<JumpBy>(duration, delta, height, jumps);
}

bool JumpBy::selfInit(float duration, const Vec2& delta, float height, int jumps) {
  ActionInterval::selfInit(duration);
  _delta = delta;
  _height = height;
  // A count below 1 becomes 1.
  _jumps = jumps < 1 ? 1 : jumps;
  return true;
}

void JumpBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _start = _previous = target->getPosition();
}

void JumpBy::update(float t) {
  ENG_ASSERT(_target != nullptr);
  if (_target == nullptr) {
    return;
  }
  float frac = std::fmod(t * static_cast<float>(_jumps), 1.0f);
  // An ease can pass t above 1, which would otherwise begin another hop.
  if (t >= 1.0f) {
    frac = 0.0f;
  }
  // The hop peaks at frac = 0.5, where 4 * 0.5 * 0.5 is 1.
  float y = _height * 4.0f * frac * (1.0f - frac) + _delta.y * t;
  float x = _delta.x * t;
  Vec2 current = _target->getPosition();
  _start += current - _previous;
  Vec2 next = _start + Vec2(x, y);
  _target->setPosition(next);
  _previous = next;
}

JumpBy* JumpBy::clone() const {
  return create(_duration, _delta, _height, _jumps);
}

} // namespace eng
