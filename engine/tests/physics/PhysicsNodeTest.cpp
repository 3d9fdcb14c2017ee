/*
 * Checks how physics bodies and contact listeners, attached to nodes as components, join and leave
 * a world as their nodes enter and leave a running tree. The fixture puts a world on a root node
 * and a listener on a child, and each touch reported goes into a text log. Tests place boxes, step
 * the world by hand and compare the log. Some touches must end at once, inside the call that
 * removes a node, so the log is also read without a further step.
 */
#include "2d/Node.h"
#include "ExpectedErrorLines.h"
#include "base/AutoreleasePool.h"
#include "base/RefPtr.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsContactListener.h"
#include "physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kHead = 1;
constexpr int kItem = 4;
constexpr float kDt = 1.0f / 60.0f;

// A root node standing in for a running scene that owns the world.
class PhysicsNodeTest : public ::testing::Test {
protected:
  // The root gets its world and is entered before anything else is added, so every node added
  // under it later enters a running tree and finds the world above it. The callbacks are set
  // before the listener's node joins.
  void SetUp() override {
    root = eng::Node::create();
    world = eng::PhysicsWorld::create();
    root->addComponent(world.get());
    root->onEnter();
    view = eng::Node::create();
    listener = eng::PhysicsContactListener::create();
    listener->onContactBegin = [this](eng::PhysicsContact& c) {
      // The line is logged before onBegin decides, so a refused touch would still show up here as
      // begun.
      log.push_back("begin " + names(c));
      return onBegin ? onBegin(c) : true;
    };
    listener->onContactSeparate = [this](eng::PhysicsContact& c) {
      log.push_back("separate " + names(c));
    };
    view->addComponent(listener);
    root->addChild(view);
  }
  void TearDown() override {
    // Exit comes first, while the world and the nodes still exist; then the references go, and
    // clearing the pool last frees what was only waiting there.
    root->onExit();
    root = nullptr;
    world = nullptr;
    eng::AutoreleasePool::getInstance()->clear();
  }

  static std::string nameOf(eng::PhysicsBody* body) {
    // A body without a node is logged as "?", so a test that expects a real name also proves that
    // the node was still attached when the callback ran.
    return body->getNode() != nullptr ? body->getNode()->getName() : "?";
  }
  static std::string names(eng::PhysicsContact& c) {
    std::string a = nameOf(c.getBodyA());
    std::string b = nameOf(c.getBodyB());
    // Sorted by name, because which body comes as A and which as B is not for the tests to rely
    // on: head and gold give "gold-head" either way.
    return a < b ? a + "-" + b : b + "-" + a;
  }

  // Makes a named 20 by 20 box around the given position and adds it to the parent, or to the root
  // if none is given. Two unscaled boxes in a row along x touch when their centres are less than
  // 20 apart. The returned pointer does not own the node; a test that removes the node and goes on
  // using it must keep a reference.
  eng::Node* thing(const char* name, int category, int contactTest, const eng::Vec2& at,
                   eng::Node* parent = nullptr) {
    eng::Node* node = eng::Node::create();
    node->setName(name);
    node->setContentSize({20, 20});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(at);
    eng::PhysicsBody* body =
        eng::PhysicsBody::createPolygon({{-10, -10}, {10, -10}, {10, 10}, {-10, 10}});
    body->setCategoryBitmask(category);
    // No collisions: the boxes may overlap freely and are never pushed apart, so they stay where a
    // test puts them and only contacts are reported.
    body->setCollisionBitmask(0);
    body->setContactTestBitmask(contactTest);
    // The body goes on before the node joins its parent, so both enter the world together.
    node->addComponent(body);
    (parent != nullptr ? parent : root.get())->addChild(node);
    return node;
  }

  eng::RefPtr<eng::Node> root;
  eng::RefPtr<eng::PhysicsWorld> world;
  eng::Node* view = nullptr;
  eng::PhysicsContactListener* listener = nullptr;
  std::vector<std::string> log;
  // Left empty, every touch is accepted; a test sets it to act in the middle of delivery.
  std::function<bool(eng::PhysicsContact&)> onBegin;
};

TEST_F(PhysicsNodeTest, BodiesFollowTheirNodesThroughTheirParents) {
  eng::Node* head = thing("head", kHead, kItem, {0, 0});
  eng::Node* group = eng::Node::create();
  group->setPosition({50, 0});
  group->setScale(2.0f);
  root->addChild(group);
  // In the world the gold lies at 50 + 2 × 25 = 100 and its half width of 10 becomes 20, so it
  // covers 80 to 120. A head at 75 reaches 85 and touches it; an unscaled box at 100 would only
  // start at 90.
  eng::Node* gold = thing("gold", kItem, kHead, {25, 0}, group);
  world->step(kDt);
  EXPECT_TRUE(log.empty());
  eng::PhysicsBody* goldBody = eng::PhysicsBody::of(gold);
  ASSERT_NE(goldBody, nullptr);
  EXPECT_EQ(goldBody->getWorld(), world.get());
  EXPECT_NEAR(goldBody->getPosition().x, 100.0f, 1e-3f);
  head->setPosition({75, 0}); // touches the gold only because the group doubles it
  world->step(kDt);
  EXPECT_EQ(log, std::vector<std::string>({"begin gold-head"}));
  head->setPosition({0, 0});
  world->step(kDt);
  EXPECT_EQ(log.back(), "separate gold-head");
}

TEST_F(PhysicsNodeTest, ANodeLeavingEndsItsTouchesAtOnceWhileItsNodeIsKnown) {
  eng::Node* head = thing("head", kHead, kItem, {0, 0});
  thing("gold", kItem, kHead, {5, 0});
  world->step(kDt);
  eng::RefPtr<eng::Node> keep(head);
  head->removeFromParent();
  // No step has run since the removal: the separation is delivered from within removeFromParent.
  EXPECT_EQ(log, std::vector<std::string>({"begin gold-head", "separate gold-head"}));
  EXPECT_EQ(eng::PhysicsBody::of(head)->getWorld(), nullptr);
  world->step(kDt);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(PhysicsNodeTest, TakingTheBodyOffARunningNodeEndsItsTouches) {
  eng::Node* head = thing("head", kHead, kItem, {0, 0});
  thing("gold", kItem, kHead, {5, 0});
  world->step(kDt);
  head->removeComponent(eng::PhysicsBody::kComponentName);
  EXPECT_EQ(eng::PhysicsBody::of(head), nullptr);
  EXPECT_EQ(world->getBodies().size(), 1u);
  world->step(kDt);
  // The step after the removal must not report the separation a second time.
  EXPECT_EQ(log, std::vector<std::string>({"begin gold-head", "separate gold-head"}));
}

TEST_F(PhysicsNodeTest, NodesRemovedDuringDeliveryAreSafe) {
  thing("head", kHead, kItem, {0, 0});
  eng::Node* gold = thing("gold", kItem, kHead, {5, 0});
  eng::Node* ruby = thing("ruby", kItem, kHead, {-5, 0});
  // Empties the pool so that it no longer holds the items; taking them off their parent inside the
  // callback can then really destroy them during delivery.
  eng::AutoreleasePool::getInstance()->clear();
  // The first catch takes both items off the screen, as an explosion would.
  onBegin = [&](eng::PhysicsContact&) {
    // Cleared after the first call, so a second begin would not touch nodes that may be gone.
    if (gold != nullptr) {
      gold->removeFromParent();
      ruby->removeFromParent();
      gold = ruby = nullptr;
    }
    return true;
  };
  world->step(kDt);
  ASSERT_GE(log.size(), 1u);
  EXPECT_EQ(log[0].rfind("begin ", 0), 0u);
  // Once both items are gone no other touch may begin. How many separations follow is left open,
  // only that nothing else is logged.
  for (std::size_t i = 1; i < log.size(); ++i) {
    EXPECT_EQ(log[i].rfind("separate ", 0), 0u) << log[i];
  }
  EXPECT_EQ(world->getBodies().size(), 1u);
}

TEST_F(PhysicsNodeTest, AListenerStopsHearingWhenItsNodeLeaves) {
  thing("head", kHead, kItem, {0, 0});
  eng::Node* gold = thing("gold", kItem, kHead, {100, 0});
  view->removeFromParent();
  // Moved into touch only after the listener has left; at 100 the gold was clear of the head, so
  // there was nothing to report earlier.
  gold->setPosition({5, 0});
  world->step(kDt);
  EXPECT_TRUE(log.empty());
}

// A world taken off a running scene lets its bodies go; put back, it takes the
// bodies and listeners on screen again, a listener added while it was away too.
TEST_F(PhysicsNodeTest, AWorldPutBackTakesTheBodiesAndListenersOnScreen) {
  eng::RefPtr<eng::Node> scene(eng::Node::create());
  eng::RefPtr<eng::PhysicsWorld> late(eng::PhysicsWorld::create());
  scene->addComponent(late.get());
  scene->onEnter();
  eng::Node* a = eng::Node::create();
  eng::PhysicsBody* body = eng::PhysicsBody::createPolygon({{0, 0}, {10, 0}, {0, 10}});
  body->setCategoryBitmask(kHead);
  body->setContactTestBitmask(kHead);
  a->addComponent(body);
  scene->addChild(a);
  eng::Node* b = eng::Node::create();
  b->addComponent(eng::PhysicsBody::createPolygon({{0, 0}, {10, 0}, {0, 10}}));
  scene->addChild(b);
  scene->removeComponent(late->getName());
  // The nodes are still on the running scene; only the world has gone, and it must not hold on to
  // their bodies.
  EXPECT_TRUE(late->getBodies().empty());
  EXPECT_EQ(eng::PhysicsWorld::forNode(a), nullptr);
  int heard = 0;
  eng::Node* lateView = eng::Node::create();
  eng::PhysicsContactListener* lateListener = eng::PhysicsContactListener::create();
  // Counts the touch and returns true, which accepts it.
  lateListener->onContactBegin = [&](eng::PhysicsContact&) { return ++heard > 0; };
  lateView->addComponent(lateListener);
  scene->addChild(lateView);
  scene->addComponent(late.get());
  EXPECT_EQ(late->getBodies().size(), 2u);
  EXPECT_EQ(eng::PhysicsWorld::forNode(a), late.get());
  late->step(kDt);
  EXPECT_EQ(heard, 1);
  // Here the world stays attached and the scene itself stops running, which must empty the world
  // just the same.
  scene->onExit();
  EXPECT_TRUE(late->getBodies().empty());
}

// A body can only enter under a world: one that finds none is the scene's slip,
// which the debug builds stop at and the others log, leaving the body out.
TEST_F(PhysicsNodeTest, ABodyEnteringWithNoWorldAboveItIsASlip) {
  eng::RefPtr<eng::Node> scene(eng::Node::create());
  // The scene is already running, so adding the stray makes its body look for a world at once.
  scene->onEnter();
  eng::RefPtr<eng::Node> stray(eng::Node::create());
  stray->setName("stray");
  stray->addComponent(eng::PhysicsBody::createPolygon({{0, 0}, {10, 0}, {0, 10}}));
#ifdef NDEBUG
  {
    enginetest::ExpectedErrorLines slip;
    scene->addChild(stray.get());
    EXPECT_EQ(slip.lines(), std::vector<std::string>{
                                "PhysicsBody on screen with no physics world above it: stray"});
  }
  EXPECT_EQ(eng::PhysicsWorld::forNode(stray.get()), nullptr);
#else
  // In this style the death test starts the program afresh for the child process rather than going
  // on from a plain fork, which is more dependable when other threads may be running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(scene->addChild(stray.get()),
               "ENG_ASSERT failed at .*PhysicsBody.cpp:[0-9]+: world != nullptr");
#endif
  // The addChild of the death test ran only in the child process, so in that build the scene has
  // no stray to let go of here.
  scene->onExit();
}

} // namespace
