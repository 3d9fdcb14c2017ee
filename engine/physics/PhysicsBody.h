#pragma once

#include "2d/Component.h"
#include "base/Size.h"
#include "base/Vec2.h"
#include "physics/PhysicsMaterial.h"
#include "physics/PhysicsShape.h"

#include <memory>
#include <vector>

class b2Body;

namespace eng {

class Node;
class PhysicsWorld;

// A set of convex shapes that a physics world tests for touches. Attached to a node
// (node->addComponent(body)), the body joins the world of the node's scene while the
// node is on screen and follows the node: before each step it takes the node's
// position (its anchor point), rotation and scale. The world finds which shapes touch
// and never moves a body, so the dynamic, gravity and collision settings are kept for
// the owner and change no motion. A body without a node is placed with setTransform.
class PhysicsBody : public Component {
public:
  static constexpr const char* kComponentName = "PhysicsBody";

  static PhysicsBody* create();
  // A body with one polygon; none when the points do not make a polygon.
  static PhysicsBody* createPolygon(const std::vector<Vec2>& points,
                                    const PhysicsMaterial& material = {}, const Vec2& offset = {});
  // Four walls of the given thickness, centred on the sides of a box of that size.
  static PhysicsBody* createEdgeBox(const Size& size, const PhysicsMaterial& material = {},
                                    float border = 1.0f, const Vec2& offset = {});

  // The body attached to a node, or nullptr.
  static PhysicsBody* of(const Node* node);

  PhysicsBody();
  ~PhysicsBody() override;
  bool selfInit() { return true; }
  bool selfInit(const std::vector<Vec2>& points, const PhysicsMaterial& material,
                const Vec2& offset);
  bool selfInit(const Size& size, const PhysicsMaterial& material, float border,
                const Vec2& offset);

  // Adds the convex hull of the points, moved by offset. Fewer than three distinct
  // points or a flat outline: one log line and nullptr.
  PhysicsShape* addPolygon(const std::vector<Vec2>& points, const PhysicsMaterial& material = {},
                           const Vec2& offset = {});
  void addEdgeBox(const Size& size, const PhysicsMaterial& material = {}, float border = 1.0f,
                  const Vec2& offset = {});
  const std::vector<std::unique_ptr<PhysicsShape>>& getShapes() const { return _shapes; }

  void setDynamic(bool dynamic) { _dynamic = dynamic; }
  bool isDynamic() const { return _dynamic; }
  void setGravityEnable(bool enable) { _gravityEnabled = enable; }
  bool isGravityEnabled() const { return _gravityEnabled; }

  void setCategoryBitmask(int mask);
  int getCategoryBitmask() const { return _categoryMask; }
  void setCollisionBitmask(int mask);
  int getCollisionBitmask() const { return _collisionMask; }
  void setContactTestBitmask(int mask);
  int getContactTestBitmask() const { return _contactTestMask; }

  // A disabled body touches nothing; disabling it ends its touches at once.
  void setEnabled(bool enabled);
  bool isEnabled() const { return _enabled; }

  int getTag() const { return _tag; }
  void setTag(int tag) { _tag = tag; }

  // Where the body is in the world: position in design units, rotation in degrees
  // clockwise, and the scale its shapes are drawn at (negative mirrors).
  void setTransform(const Vec2& position, float rotation, float scaleX = 1.0f, float scaleY = 1.0f);
  const Vec2& getPosition() const { return _position; }
  float getRotation() const { return _rotation; }

  PhysicsWorld* getWorld() const { return _world; }
  void removeFromWorld();
  // The node the body is attached to, or nullptr.
  Node* getNode() const { return getOwner(); }

  void onEnter() override;
  void onExit() override;
  void onRemove() override;

private:
  friend class PhysicsWorld;

  void attach(PhysicsWorld* world);
  // Ends the body's touches (reported as separations) and leaves the Box2D world.
  void detach();
  void createFixtures();
  void createFixtures(PhysicsShape& shape);
  void destroyFixtures();
  // The shape's outline at the body's scale, as the pieces Box2D takes.
  void cutPieces(const PhysicsShape& shape);
  // Gives the fixtures the new scale in place; false when the pieces no longer
  // match them one for one (a piece grew out of or shrank into nothing).
  bool rescaleFixtures();
  void refilter();
  void placeBox2dBody();
  // Takes the node's place, measured in the world owner's space.
  void followNode(const Node* worldOwner);

  std::vector<std::unique_ptr<PhysicsShape>> _shapes;
  PhysicsWorld* _world = nullptr;
  b2Body* _b2Body = nullptr;
  bool _dynamic = true;
  bool _gravityEnabled = true;
  bool _enabled = true;
  bool _silentRemoval = false;
  int _categoryMask = -1;
  int _collisionMask = -1;
  int _contactTestMask = 0;
  int _tag = 0;
  Vec2 _position;
  float _rotation = 0.0f;
  float _scaleX = 1.0f;
  float _scaleY = 1.0f;
  // Kept between calls so that scaling allocates nothing.
  std::vector<std::vector<Vec2>> _pieces;
  std::size_t _pieceCount = 0;
};

} // namespace eng
