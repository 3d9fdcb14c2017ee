#include "physics/PhysicsContactListener.h"

namespace eng {

PhysicsContactListener* PhysicsContactListener::create() {
  return createCounted<PhysicsContactListener>();
}

PhysicsContactListener::PhysicsContactListener() {
  setName(kComponentName);
}

PhysicsContactListener::~PhysicsContactListener() {
  stopListening();
}

void PhysicsContactListener::onEnter() {
  stopListening();
  _world = PhysicsWorld::forNode(getOwner());
  if (!_world) {
    return;
  }
  // Forwarders, so that handlers set after entering are used too. Each call keeps the
  // listener and its handler alive, as a handler may remove the listener's node.
  _id = _world->addContactListener(
      [this](PhysicsContact& contact) {
        RefPtr<PhysicsContactListener> keep(this);
        PhysicsWorld::BeginListener handler = onContactBegin;
        return handler ? handler(contact) : true;
      },
      [this](PhysicsContact& contact) {
        RefPtr<PhysicsContactListener> keep(this);
        PhysicsWorld::SeparateListener handler = onContactSeparate;
        if (handler) {
          handler(contact);
        }
      });
}

void PhysicsContactListener::onExit() {
  stopListening();
}

void PhysicsContactListener::onRemove() {
  stopListening();
  Component::onRemove();
}

void PhysicsContactListener::stopListening() {
  if (_world) {
    _world->removeContactListener(_id);
    _world = nullptr;
  }
  _id = 0;
}

} // namespace eng
