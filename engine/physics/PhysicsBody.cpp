#include "physics/PhysicsBody.h"

#include "2d/Node.h"
#include "base/Assert.h"
#include "base/Log.h"
#include "physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

namespace {

constexpr float kToMeters = 1.0f / PhysicsWorld::kPixelsPerMeter;

float cross(const Vec2& o, const Vec2& a, const Vec2& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Counter-clockwise convex hull without repeated or collinear corners; fewer than three
// points when the outline is flat. Points closer than weld apart count as one.
std::vector<Vec2> convexHull(std::vector<Vec2> points, float weld) {
  std::sort(points.begin(), points.end(),
            [](const Vec2& a, const Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  std::vector<Vec2> unique;
  for (const Vec2& p : points) {
    bool near = std::any_of(unique.begin(), unique.end(),
                            [&](const Vec2& q) { return p.distance(q) < weld; });
    if (!near) {
      unique.push_back(p);
    }
  }
  if (unique.size() < 3) {
    return unique;
  }
  std::vector<Vec2> hull(unique.size() * 2);
  std::size_t k = 0;
  for (const Vec2& p : unique) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0.0f) {
      --k;
    }
    hull[k++] = p;
  }
  for (std::size_t i = unique.size() - 1, lower = k + 1; i-- > 0;) {
    const Vec2& p = unique[i];
    while (k >= lower && cross(hull[k - 2], hull[k - 1], p) <= 0.0f) {
      --k;
    }
    hull[k++] = p;
  }
  hull.resize(k - 1);
  return hull;
}

float area(const std::vector<Vec2>& hull) {
  float twice = 0.0f;
  for (std::size_t i = 0; i < hull.size(); ++i) {
    twice += hull[i].cross(hull[(i + 1) % hull.size()]);
  }
  return 0.5f * twice;
}

// Box2D refuses outlines it would weld flat; these margins keep clear of that.
constexpr float kWeldMeters = 2.0f * b2_linearSlop;
constexpr float kMinAreaMeters = 4.0f * b2_linearSlop * b2_linearSlop;
// Far beyond any screen, still well inside what Box2D's float arithmetic can square.
constexpr float kMaxMeters = 1.0e5f;

} // namespace

PhysicsBody::PhysicsBody() {
  setName(kComponentName);
}

PhysicsBody* PhysicsBody::of(const Node* node) {
  return node == nullptr ? nullptr : dynamic_cast<PhysicsBody*>(node->getComponent(kComponentName));
}

void PhysicsBody::onEnter() {
  // A scene that forgot its world would silently touch nothing.
  PhysicsWorld* world = PhysicsWorld::forNode(getOwner());
  ENG_ASSERT(world != nullptr);
  if (world == nullptr) {
    Log::error("PhysicsBody on screen with no physics world above it: %s",
               getOwner()->getName().c_str());
    return;
  }
  world->addBody(this);
}

void PhysicsBody::onExit() {
  removeFromWorld();
}

void PhysicsBody::onRemove() {
  // Also called while the node is being destroyed: its touches end unreported, as no
  // listener may look at a node in its destructor. A node leaving the screen first
  // (onExit) reports them.
  _silentRemoval = true;
  removeFromWorld();
  _silentRemoval = false;
  Component::onRemove();
}

void PhysicsBody::followNode(const Node* worldOwner) {
  const Node* node = getOwner();
  if (node == nullptr) {
    return;
  }
  AffineTransform t = node->getNodeToWorldTransform();
  if (worldOwner != nullptr) {
    t = worldOwner->getWorldToNodeTransform() * t;
  }
  Vec2 position = t.apply(node->getAnchorPointInPoints());
  float lengthX = std::sqrt(t.a * t.a + t.b * t.b);
  float lengthY = std::sqrt(t.c * t.c + t.d * t.d);
  bool mirrored = t.a * t.d - t.b * t.c < 0.0f;
  float scaleX = mirrored ? -lengthX : lengthX;
  // The x axis of a mirrored node points back: its angle is that of the negated axis.
  float angle = mirrored ? std::atan2(-t.b, -t.a) : std::atan2(t.b, t.a);
  setTransform(position, -angle * 180.0f / std::numbers::pi_v<float>, scaleX, lengthY);
}

PhysicsBody* PhysicsBody::create() {
  return createCounted<PhysicsBody>();
}

PhysicsBody* PhysicsBody::createPolygon(const std::vector<Vec2>& points,
                                        const PhysicsMaterial& material, const Vec2& offset) {
  return createCounted<PhysicsBody>(points, material, offset);
}

PhysicsBody* PhysicsBody::createEdgeBox(const Size& size, const PhysicsMaterial& material,
                                        float border, const Vec2& offset) {
  return createCounted<PhysicsBody>(size, material, border, offset);
}

bool PhysicsBody::selfInit(const std::vector<Vec2>& points, const PhysicsMaterial& material,
                           const Vec2& offset) {
  return addPolygon(points, material, offset) != nullptr;
}

bool PhysicsBody::selfInit(const Size& size, const PhysicsMaterial& material, float border,
                           const Vec2& offset) {
  addEdgeBox(size, material, border, offset);
  return !_shapes.empty();
}

PhysicsBody::~PhysicsBody() {
  // Touches ended by a body that is being destroyed are not reported: no listener may
  // see a body in its destructor.
  _silentRemoval = true;
  removeFromWorld();
}

PhysicsShape* PhysicsBody::addPolygon(const std::vector<Vec2>& points,
                                      const PhysicsMaterial& material, const Vec2& offset) {
  std::vector<Vec2> meters;
  meters.reserve(points.size());
  for (const Vec2& p : points) {
    Vec2 m = (p + offset) * kToMeters;
    // Box2D asserts on what it cannot compute with; such points come only from bad files.
    if (!std::isfinite(m.x) || !std::isfinite(m.y) || std::fabs(m.x) > kMaxMeters ||
        std::fabs(m.y) > kMaxMeters) {
      Log::warning("PhysicsBody polygon point (%g, %g) is not a place in the world",
                   static_cast<double>(p.x), static_cast<double>(p.y));
      return nullptr;
    }
    meters.push_back(m);
  }
  std::vector<Vec2> hull = convexHull(meters, kWeldMeters);
  if (hull.size() < 3 || area(hull) < kMinAreaMeters) {
    Log::warning("PhysicsBody polygon of %zu points is flat or too small", points.size());
    return nullptr;
  }
  for (Vec2& p : hull) {
    p = p * PhysicsWorld::kPixelsPerMeter;
  }
  _shapes.push_back(std::make_unique<PhysicsShape>(this, std::move(hull), material));
  PhysicsShape* shape = _shapes.back().get();
  if (_b2Body != nullptr) {
    createFixtures(*shape);
  }
  return shape;
}

void PhysicsBody::addEdgeBox(const Size& size, const PhysicsMaterial& material, float border,
                             const Vec2& offset) {
  float hw = size.width * 0.5f;
  float hh = size.height * 0.5f;
  float hb = std::max(border, 1.0f) * 0.5f;
  auto wall = [&](float cx, float cy, float halfW, float halfH) {
    Vec2 c = offset + Vec2(cx, cy);
    addPolygon({c + Vec2(-halfW, -halfH), c + Vec2(halfW, -halfH), c + Vec2(halfW, halfH),
                c + Vec2(-halfW, halfH)},
               material);
  };
  wall(0.0f, hh, hw + hb, hb);
  wall(0.0f, -hh, hw + hb, hb);
  wall(-hw, 0.0f, hb, hh + hb);
  wall(hw, 0.0f, hb, hh + hb);
}

void PhysicsBody::setCategoryBitmask(int mask) {
  _categoryMask = mask;
  refilter();
}

void PhysicsBody::setCollisionBitmask(int mask) {
  _collisionMask = mask;
  refilter();
}

void PhysicsBody::setContactTestBitmask(int mask) {
  _contactTestMask = mask;
  refilter();
}

void PhysicsBody::refilter() {
  for (auto& shape : _shapes) {
    for (b2Fixture* f : shape->_fixtures) {
      f->Refilter();
    }
  }
}

void PhysicsBody::setEnabled(bool enabled) {
  if (_enabled == enabled) {
    return;
  }
  _enabled = enabled;
  if (_b2Body != nullptr) {
    _b2Body->SetEnabled(enabled);
    if (enabled) {
      // Back in the world, it must find what it lies on even if nothing moves.
      _b2Body->SetAwake(true);
    }
  }
}

void PhysicsBody::setTransform(const Vec2& position, float rotation, float scaleX, float scaleY) {
  bool rescaled = scaleX != _scaleX || scaleY != _scaleY;
  bool moved = rescaled || position != _position || rotation != _rotation;
  _position = position;
  _rotation = rotation;
  _scaleX = scaleX;
  _scaleY = scaleY;
  if (_b2Body == nullptr) {
    return;
  }
  // A body left where it was stays asleep and costs the step nothing.
  if (!moved) {
    return;
  }
  if (rescaled && !rescaleFixtures()) {
    destroyFixtures();
    createFixtures();
  }
  placeBox2dBody();
}

void PhysicsBody::placeBox2dBody() {
  float angle = -_rotation * std::numbers::pi_v<float> / 180.0f;
  _b2Body->SetTransform(b2Vec2(_position.x * kToMeters, _position.y * kToMeters), angle);
  // Box2D only tests the touches of bodies awake; one that moves must be.
  _b2Body->SetAwake(true);
}

void PhysicsBody::removeFromWorld() {
  if (_world != nullptr) {
    _world->removeBody(this);
  }
}

void PhysicsBody::attach(PhysicsWorld* world) {
  _world = world;
  b2BodyDef def;
  // Contacts are only made when one side is dynamic; every body is, and never moves
  // on its own: it has no gravity, and its shapes are sensors. A body nothing moves
  // falls asleep; placing it elsewhere wakes it.
  def.type = b2_dynamicBody;
  def.gravityScale = 0.0f;
  def.allowSleep = true;
  def.enabled = _enabled;
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  _b2Body = world->getB2World()->CreateBody(&def);
  placeBox2dBody();
  createFixtures();
}

void PhysicsBody::detach() {
  if (_b2Body != nullptr) {
    b2Body* body = _b2Body;
    for (auto& shape : _shapes) {
      shape->_fixtures.clear();
    }
    // Box2D reports the touches it ends here; the world delivers them as separations.
    _world->getB2World()->DestroyBody(body);
    _b2Body = nullptr;
  }
  _world = nullptr;
}

void PhysicsBody::createFixtures() {
  for (auto& shape : _shapes) {
    createFixtures(*shape);
  }
}

void PhysicsBody::cutPieces(const PhysicsShape& shape) {
  _pieceCount = 0;
  std::size_t count = shape._points.size();
  if (std::abs(_scaleX * _scaleY) < 1e-6f || count < 3) {
    return;
  }
  auto corner = [&](std::size_t i) {
    const Vec2& p = shape._points[i];
    return Vec2(p.x * _scaleX * kToMeters, p.y * _scaleY * kToMeters);
  };
  // Box2D takes at most b2_maxPolygonVertices corners: a larger convex outline becomes
  // a fan of pieces sharing the first corner.
  constexpr std::size_t kMax = b2_maxPolygonVertices;
  for (std::size_t start = 1; start + 1 < count; start += kMax - 2) {
    if (_pieceCount == _pieces.size()) {
      _pieces.emplace_back();
      _pieces.back().reserve(kMax);
    }
    std::vector<Vec2>& piece = _pieces[_pieceCount];
    piece.clear();
    piece.push_back(corner(0));
    std::size_t end = std::min(count, start + kMax - 1);
    for (std::size_t i = start; i < end; ++i) {
      piece.push_back(corner(i));
    }
    if (std::abs(area(piece)) >= kMinAreaMeters) {
      ++_pieceCount;
    }
  }
}

namespace {

void setPolygon(b2PolygonShape& polygon, const std::vector<Vec2>& piece) {
  b2Vec2 corners[b2_maxPolygonVertices];
  std::size_t n = std::min<std::size_t>(piece.size(), b2_maxPolygonVertices);
  for (std::size_t i = 0; i < n; ++i) {
    corners[i].Set(piece[i].x, piece[i].y);
  }
  polygon.Set(corners, static_cast<int32>(n));
}

} // namespace

void PhysicsBody::createFixtures(PhysicsShape& shape) {
  cutPieces(shape);
  for (std::size_t i = 0; i < _pieceCount; ++i) {
    b2PolygonShape polygon;
    setPolygon(polygon, _pieces[i]);
    b2FixtureDef def;
    def.shape = &polygon;
    def.density = shape._material.density;
    def.friction = shape._material.friction;
    def.restitution = shape._material.restitution;
    def.isSensor = true;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&shape);
    shape._fixtures.push_back(_b2Body->CreateFixture(&def));
  }
}

bool PhysicsBody::rescaleFixtures() {
  for (auto& shape : _shapes) {
    cutPieces(*shape);
    if (_pieceCount != shape->_fixtures.size()) {
      return false;
    }
  }
  // The touches stay as they are; the next step tests them against the new outline.
  for (auto& shape : _shapes) {
    cutPieces(*shape);
    for (std::size_t i = 0; i < _pieceCount; ++i) {
      setPolygon(*static_cast<b2PolygonShape*>(shape->_fixtures[i]->GetShape()), _pieces[i]);
    }
  }
  return true;
}

void PhysicsBody::destroyFixtures() {
  for (auto& shape : _shapes) {
    for (b2Fixture* f : shape->_fixtures) {
      _b2Body->DestroyFixture(f);
    }
    shape->_fixtures.clear();
  }
}

} // namespace eng
