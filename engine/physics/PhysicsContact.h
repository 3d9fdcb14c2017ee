#pragma once

namespace eng {

class PhysicsBody;
class PhysicsShape;

// A touch between two shapes of two bodies, as handed to contact listeners.
class PhysicsContact {
public:
  PhysicsContact(PhysicsShape* a, PhysicsShape* b) : _shapeA(a), _shapeB(b) {}

  PhysicsShape* getShapeA() const { return _shapeA; }
  PhysicsShape* getShapeB() const { return _shapeB; }
  PhysicsBody* getBodyA() const;
  PhysicsBody* getBodyB() const;

private:
  PhysicsShape* _shapeA;
  PhysicsShape* _shapeB;
};

} // namespace eng
