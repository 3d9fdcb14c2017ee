/*
 * Plain values that PhysicsBody copies into its Box2D fixtures.
 */
#pragma once

namespace eng {

struct PhysicsMaterial {
  float density = 0.0f;
  float restitution = 0.0f;
  float friction = 0.0f;
};

} // namespace eng
