/*
 * Uses a Box2D world purely to detect touches between the bodies added to it. The scheduled step
 * places the bodies where their nodes are and lets Box2D test them; Relay turns its fixture
 * callbacks into shape pairs, which touchBegan and touchEnded count and queue in _pending. After
 * Box2D has returned, deliver passes the queue to the listeners. _touching holds the pairs whose
 * begin was accepted, and only those get a separation. A touch that ends outside a step is
 * reported at once.
 */
#include "physics/PhysicsWorld.h"

#include "2d/Node.h"
#include "base/Assert.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsContactListener.h"
#include "physics/PhysicsShape.h"

#include <box2d/box2d.h>

#include <algorithm>

namespace eng {

// Box2D's filter and listener hooks, passed on to the world.
class PhysicsWorld::Relay : public b2ContactFilter, public b2ContactListener {
public:
  explicit Relay(PhysicsWorld& world) : _world(world) {}

  // Replaces Box2D's default filter, so the bodies' own bitmasks decide and the fixtures' filter
  // data plays no part.
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    return _world.wantsContact(*bodyOf(a), *bodyOf(b));
  }
  void BeginContact(b2Contact* contact) override {
    _world.touchBegan(shapeOf(contact->GetFixtureA()), shapeOf(contact->GetFixtureB()));
  }
  void EndContact(b2Contact* contact) override {
    _world.touchEnded(shapeOf(contact->GetFixtureA()), shapeOf(contact->GetFixtureB()));
  }

private:
  static PhysicsShape* shapeOf(b2Fixture* f) {
    // PhysicsBody::createFixtures stored the shape's address here; it stays valid because the body
    // holds its shapes by unique_ptr.
    return reinterpret_cast<PhysicsShape*>(f->GetUserData().pointer);
  }
  static PhysicsBody* bodyOf(b2Fixture* f) { return shapeOf(f)->getBody(); }

  PhysicsWorld& _world;
};

namespace {

constexpr const char* kStepKey = "PhysicsWorld::step";

// The bodies and contact listeners already on screen under a node that just got its world.
void collectRunning(Node* node, std::vector<PhysicsBody*>& bodies,
                    std::vector<PhysicsContactListener*>& listeners) {
  if (node->isRunning()) {
    if (PhysicsBody* body = PhysicsBody::of(node)) {
      bodies.push_back(body);
    }
    if (auto* listener = dynamic_cast<PhysicsContactListener*>(
            node->getComponent(PhysicsContactListener::kComponentName))) {
      listeners.push_back(listener);
    }
  }
  for (Node* child : node->getChildren()) {
    collectRunning(child, bodies, listeners);
  }
}

} // namespace

PhysicsWorld* PhysicsWorld::create() {
  return createCounted<PhysicsWorld>();
}

PhysicsWorld* PhysicsWorld::forNode(const Node* node) {
  for (; node != nullptr; node = node->getParent()) {
    if (auto* world = dynamic_cast<PhysicsWorld*>(node->getComponent(kComponentName))) {
      return world;
    }
  }
  return nullptr;
}

void PhysicsWorld::onAdd(Node* owner) {
  Component::onAdd(owner);
  owner->schedule([this](float dt) { step(dt); }, kStepKey);
  std::vector<PhysicsBody*> bodies;
  std::vector<PhysicsContactListener*> listeners;
  collectRunning(owner, bodies, listeners);
  for (PhysicsBody* body : bodies) {
    addBody(body);
  }
  // No listener is registered twice, as onEnter first drops any earlier registration.
  for (PhysicsContactListener* listener : listeners) {
    // Entering again makes it look for its world, which is now this one.
    listener->onEnter();
  }
}

void PhysicsWorld::onRemove() {
  if (Node* owner = getOwner()) {
    owner->unschedule(kStepKey);
  }
  while (!_bodies.empty()) {
    removeBody(_bodies.back());
  }
  Component::onRemove();
}

PhysicsWorld::PhysicsWorld()
    : _relay(std::make_unique<Relay>(*this)),
      _b2World(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))) {
  setName(kComponentName);
  _b2World->SetContactFilter(_relay.get());
  _b2World->SetContactListener(_relay.get());
}

PhysicsWorld::~PhysicsWorld() {
  // Set before the bodies are detached: touchEnded then returns early, and no listener is called
  // with a world in its destructor.
  _closing = true;
  _pending.clear();
  while (!_bodies.empty()) {
    removeBody(_bodies.back());
  }
}

void PhysicsWorld::addBody(PhysicsBody* body) {
  ENG_ASSERT(body != nullptr);
  if (body == nullptr || body->_world == this) {
    return;
  }
  body->removeFromWorld();
  _bodies.push_back(body);
  body->attach(this);
}

void PhysicsWorld::removeBody(PhysicsBody* body) {
  auto it = std::find(_bodies.begin(), _bodies.end(), body);
  if (it == _bodies.end()) {
    return;
  }
  // Erased before detach, which may call separation listeners: one that removes the same body
  // again finds nothing to do. forgetBody comes last because touchEnded still needs the pair
  // entries during detach.
  _bodies.erase(it);
  body->detach();
  forgetBody(body);
}

// Queued touches keep their bodies alive; those of a body that left are dropped.
void PhysicsWorld::forgetBody(PhysicsBody* body) {
  auto involves = [body](const ShapePair& key) {
    return key.first->getBody() == body || key.second->getBody() == body;
  };
  std::erase_if(_touching, involves);
  std::erase_if(_pieceTouches, [&](const auto& entry) { return involves(entry.first); });
}

void PhysicsWorld::setGravity(const Vec2& gravity) {
  _gravity = gravity;
  _b2World->SetGravity(b2Vec2(gravity.x / kPixelsPerMeter, gravity.y / kPixelsPerMeter));
}

int PhysicsWorld::addContactListener(BeginListener onBegin, SeparateListener onSeparate) {
  int id = _nextListenerId++;
  _listeners[id] = {std::move(onBegin), std::move(onSeparate)};
  return id;
}

void PhysicsWorld::removeContactListener(int id) {
  _listeners.erase(id);
}

PhysicsWorld::ShapePair PhysicsWorld::keyOf(const PhysicsShape* a, const PhysicsShape* b) {
  // Box2D may report a pair in either order; sorting by address gives (a, b) and (b, a) one key.
  return a < b ? ShapePair{a, b} : ShapePair{b, a};
}

bool PhysicsWorld::notifies(const PhysicsBody& a, const PhysicsBody& b) const {
  // One interested side is enough. With category 2 against a test mask of 6, 2 & 6 is 2, so the
  // touch is reported; the default test mask 0 matches nothing.
  return (a.getCategoryBitmask() & b.getContactTestBitmask()) != 0 ||
         (b.getCategoryBitmask() & a.getContactTestBitmask()) != 0;
}

bool PhysicsWorld::wantsContact(const PhysicsBody& a, const PhysicsBody& b) const {
  // Colliding needs both sides to agree, unlike notifies. Two bodies with default masks pass here
  // (-1 & -1), yet their touch is not reported.
  bool collide = (a.getCategoryBitmask() & b.getCollisionBitmask()) != 0 &&
                 (b.getCategoryBitmask() & a.getCollisionBitmask()) != 0;
  return collide || notifies(a, b);
}

void PhysicsWorld::touchBegan(PhysicsShape* a, PhysicsShape* b) {
  // Counts touching fixture pairs, as a large shape is cut into several pieces. If two pieces
  // touch, the count goes 1, 2 and only the first queues a begin; on the way back, 1 is ignored
  // and 0 ends the touch. Counting comes before the notifies test so that begins and ends stay
  // balanced.
  if (_closing || ++_pieceTouches[keyOf(a, b)] != 1 || !notifies(*a->getBody(), *b->getBody())) {
    return;
  }
  _pending.push_back({Kind::Begin, a->getBody(), b->getBody(), a, b});
}

void PhysicsWorld::touchEnded(PhysicsShape* a, PhysicsShape* b) {
  if (_closing) {
    return;
  }
  auto count = _pieceTouches.find(keyOf(a, b));
  if (count == _pieceTouches.end() || --count->second > 0) {
    return;
  }
  _pieceTouches.erase(count);
  if (_stepping) {
    // Box2D is locked during Step, so listeners that add or remove bodies must wait until it
    // returns.
    _pending.push_back({Kind::Separate, a->getBody(), b->getBody(), a, b});
    return;
  }
  // Outside the step: a body left, was disabled or lost its shapes just now.
  if (_touching.erase(keyOf(a, b)) == 0 || a->getBody()->_silentRemoval ||
      b->getBody()->_silentRemoval) {
    return;
  }
  PhysicsContact contact(a, b);
  // A listener may drop the last other reference to a body; these keep both alive until the call
  // ends.
  RefPtr<PhysicsBody> keepA(a->getBody());
  RefPtr<PhysicsBody> keepB(b->getBody());
  callSeparate(contact);
}

void PhysicsWorld::step(float dt) {
  for (PhysicsBody* body : _bodies) {
    body->followNode(getOwner());
  }
  _stepping = true;
  _b2World->Step(dt, 8, 3);
  _stepping = false;
  // A listener may remove the world itself, and the loop still reads its members.
  RefPtr<PhysicsWorld> keepAlive(this);
  while (!_pending.empty() && !_closing) {
    Pending pending = std::move(_pending.front());
    _pending.pop_front();
    deliver(pending);
  }
}

void PhysicsWorld::deliver(Pending& pending) {
  ShapePair key = keyOf(pending.shapeA, pending.shapeB);
  PhysicsContact contact(pending.shapeA, pending.shapeB);
  if (pending.kind == Kind::Separate) {
    if (_touching.erase(key) != 0) {
      callSeparate(contact);
    }
    return;
  }
  // An earlier delivery may have made this begin stale: if the first touch's listener removes a
  // body, its second queued touch is dropped here.
  bool present = pending.bodyA->_world == this && pending.bodyB->_world == this &&
                 pending.bodyA->isEnabled() && pending.bodyB->isEnabled() &&
                 !pending.shapeA->_fixtures.empty() && !pending.shapeB->_fixtures.empty();
  if (!present) {
    return;
  }
  // A listener may have removed or disabled either body; Box2D then has no touch left.
  if (callBegin(contact) && pending.bodyA->_world == this && pending.bodyB->_world == this &&
      pending.bodyA->isEnabled() && pending.bodyB->isEnabled()) {
    _touching.insert(key);
  }
}

bool PhysicsWorld::callBegin(PhysicsContact& contact) {
  // Iterates over a snapshot of the ids, as listeners may add or remove others; one removed
  // meanwhile is skipped, one added meanwhile misses this contact.
  std::vector<int> ids;
  for (const auto& [id, listeners] : _listeners) {
    ids.push_back(id);
  }
  bool accepted = true;
  for (int id : ids) {
    auto it = _listeners.find(id);
    if (it == _listeners.end() || !it->second.first) {
      continue;
    }
    // A copy: the listener may remove itself while it runs.
    BeginListener listener = it->second.first;
    // The call stands left of && so that every remaining listener hears the touch even after one
    // has refused it.
    accepted = listener(contact) && accepted;
  }
  return accepted;
}

void PhysicsWorld::callSeparate(PhysicsContact& contact) {
  std::vector<int> ids;
  for (const auto& [id, listeners] : _listeners) {
    ids.push_back(id);
  }
  for (int id : ids) {
    auto it = _listeners.find(id);
    if (it == _listeners.end() || !it->second.second) {
      continue;
    }
    SeparateListener listener = it->second.second;
    listener(contact);
  }
}

} // namespace eng
