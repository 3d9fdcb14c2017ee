#pragma once

#include "base/Vec2.h"
#include "physics/PhysicsMaterial.h"

#include <vector>

class b2Fixture;

namespace eng {

class PhysicsBody;

// One convex polygon of a body, in the body's unscaled space (design units, relative
// to the node's origin). Owned by its body.
class PhysicsShape {
public:
  PhysicsShape(PhysicsBody* body, std::vector<Vec2> points, const PhysicsMaterial& material)
      : _body(body), _points(std::move(points)), _material(material) {}

  PhysicsBody* getBody() const { return _body; }
  const std::vector<Vec2>& getPoints() const { return _points; }
  const PhysicsMaterial& getMaterial() const { return _material; }
  int getTag() const { return _tag; }
  void setTag(int tag) { _tag = tag; }

private:
  friend class PhysicsBody;
  friend class PhysicsWorld;

  PhysicsBody* _body;
  std::vector<Vec2> _points;
  PhysicsMaterial _material;
  int _tag = 0;
  // The Box2D pieces while the body is in a world (more than one for polygons with
  // more corners than Box2D takes).
  std::vector<b2Fixture*> _fixtures;
};

} // namespace eng
