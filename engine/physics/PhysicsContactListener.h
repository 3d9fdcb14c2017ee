#pragma once

#include "2d/Component.h"
#include "physics/PhysicsWorld.h"

namespace eng {

// Hears the touches of the physics world of its node's scene while the node is on
// screen (node->addComponent(listener)); it stops hearing when the node leaves, so a
// view never hears contacts after it is gone.
class PhysicsContactListener : public Component {
public:
  static constexpr const char* kComponentName = "PhysicsContactListener";

  static PhysicsContactListener* create();
  PhysicsContactListener();
  ~PhysicsContactListener() override;
  bool selfInit() { return true; }

  PhysicsWorld::BeginListener onContactBegin;
  PhysicsWorld::SeparateListener onContactSeparate;

  void onEnter() override;
  void onExit() override;
  void onRemove() override;

private:
  void stopListening();

  RefPtr<PhysicsWorld> _world;
  int _id = 0;
};

} // namespace eng
