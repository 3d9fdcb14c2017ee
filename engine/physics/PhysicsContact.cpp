/*
 * Finds a contact's bodies through its shapes, which alone are stored.
 */
#include "physics/PhysicsContact.h"

#include "physics/PhysicsShape.h"

namespace eng {

PhysicsBody* PhysicsContact::getBodyA() const {
  return _shapeA->getBody();
}

PhysicsBody* PhysicsContact::getBodyB() const {
  return _shapeB->getBody();
}

} // namespace eng
