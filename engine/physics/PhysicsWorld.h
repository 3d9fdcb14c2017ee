#pragma once

#include "2d/Component.h"
#include "base/RefPtr.h"
#include "base/Vec2.h"
#include "physics/PhysicsContact.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

class b2World;

namespace eng {

class Node;
class PhysicsBody;
class PhysicsShape;

// The bodies of one scene and the touches between them, on Box2D. Attached to a scene
// (scene->addComponent(world)) it steps once a frame with the scene's updates, and the
// bodies of nodes under that scene join it while on screen. Two shapes are
// reported when one's category meets the other's contact-test mask. Box2D must not be
// changed while it steps, so touches found during step() are queued and delivered
// right after it, in the order found; listeners may then remove or disable bodies,
// and queued touches of a body gone by then are dropped. Touches that end because a
// body leaves, is disabled or loses a shape are reported at once.
class PhysicsWorld : public Component {
public:
  static constexpr float kPixelsPerMeter = 32.0f;
  static constexpr const char* kComponentName = "PhysicsWorld";

  // Answering false ignores the touch: it gets no separation either.
  using BeginListener = std::function<bool(PhysicsContact& contact)>;
  using SeparateListener = std::function<void(PhysicsContact& contact)>;

  static PhysicsWorld* create();
  // The world of the nearest node, from node up through its parents, that holds one.
  static PhysicsWorld* forNode(const Node* node);
  PhysicsWorld();
  ~PhysicsWorld() override;
  bool selfInit() { return true; }

  void onAdd(Node* owner) override;
  void onRemove() override;

  // Takes the body over from any world it was in.
  void addBody(PhysicsBody* body);
  void removeBody(PhysicsBody* body);
  const std::vector<PhysicsBody*>& getBodies() const { return _bodies; }

  void setGravity(const Vec2& gravity);
  const Vec2& getGravity() const { return _gravity; }

  // Either listener may be empty. The id removes them again.
  int addContactListener(BeginListener onBegin, SeparateListener onSeparate);
  void removeContactListener(int id);

  // Places every body where its node is, steps Box2D and delivers what it found.
  void step(float dt);

  b2World* getB2World() const { return _b2World.get(); }

private:
  friend class PhysicsBody;
  class Relay;

  enum class Kind { Begin, Separate };
  struct Pending {
    Kind kind;
    RefPtr<PhysicsBody> bodyA;
    RefPtr<PhysicsBody> bodyB;
    PhysicsShape* shapeA;
    PhysicsShape* shapeB;
  };
  using ShapePair = std::pair<const PhysicsShape*, const PhysicsShape*>;
  static ShapePair keyOf(const PhysicsShape* a, const PhysicsShape* b);

  bool wantsContact(const PhysicsBody& a, const PhysicsBody& b) const;
  bool notifies(const PhysicsBody& a, const PhysicsBody& b) const;
  void touchBegan(PhysicsShape* a, PhysicsShape* b);
  void touchEnded(PhysicsShape* a, PhysicsShape* b);
  void deliver(Pending& pending);
  bool callBegin(PhysicsContact& contact);
  void callSeparate(PhysicsContact& contact);
  void forgetBody(PhysicsBody* body);

  std::unique_ptr<Relay> _relay;
  std::unique_ptr<b2World> _b2World;
  std::vector<PhysicsBody*> _bodies;
  Vec2 _gravity;
  std::deque<Pending> _pending;
  // Box2D touches per shape pair: a shape of many pieces touches through several.
  std::map<ShapePair, int> _pieceTouches;
  // Pairs whose begin was delivered and accepted.
  std::set<ShapePair> _touching;
  std::map<int, std::pair<BeginListener, SeparateListener>> _listeners;
  int _nextListenerId = 1;
  bool _stepping = false;
  bool _closing = false;
};

} // namespace eng
