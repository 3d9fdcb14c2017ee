/*
 * Declares an instant action that holds one point.
 */
#pragma once

#include "actions/ActionInstant.h"
#include "base/Vec2.h"

namespace eng {

// Puts the target at a point.
class Place : public ActionInstant {
public:
  static Place* create(const Vec2& position);
  void update(float t) override;
  Place* clone() const override;

private:
  template <typename T, typename... Args>
  friend T* createCounted(Args&&... args);
  Place() = default;
  bool selfInit(const Vec2& position);

  // Handed unchanged to setPosition, so it is in the same coordinates as the target's position.
  Vec2 _position;
};

} // namespace eng
