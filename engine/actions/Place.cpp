/*
 * Sets the target's position to a stored point on update, ignoring the time.
 */
#include "actions/Place.h"

#include "2d/Node.h"
#include "base/Assert.h"

namespace eng {

Place* Place::create(const Vec2& position) {
  return createCounted<Place>(position);
}

bool Place::selfInit(const Vec2& position) {
  _position = position;
  return true;
}

void Place::update(float) {
  ENG_ASSERT(_target != nullptr);
  if (_target != nullptr) {
    _target->setPosition(_position);
  }
}

Place* Place::clone() const {
  // The point is absolute, so the copy leads to the same place.
  return create(_position);
}

} // namespace eng
