/*
 * Checks the scene node tree through its public calls: transforms between local, parent and world
 * space, child order and lookup, ownership, cascading opacity and colour, enter and exit hooks,
 * and scheduled callbacks. Transform and ordering cases work on loose nodes, while the hook and
 * callback cases hand a scene to the fixture's director and advance time with step(). Nodes are
 * reference counted and their creation reference sits in an autorelease pool, so the ownership
 * case has to clear the pool before it compares live counts.
 */
#include "2d/Node.h"
#include "2d/EngineFixture.h"
#include "2d/Layer.h"
#include "2d/Scene.h"
#include "ExpectedErrorLines.h"

#include <gtest/gtest.h>

namespace {

using eng::Node;
using eng::Vec2;
using enginetest::EngineFixture;

class NodeTest : public EngineFixture {};

// The tolerance absorbs float trigonometry: the cosine of 90 degrees does not come out as exactly
// zero.
void expectNear(const Vec2& a, const Vec2& b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
}

TEST_F(NodeTest, TransformsPlaceTheAnchorAtThePositionAndTurnClockwise) {
  struct Case {
    const char* what;
    Vec2 position, anchor;
    float sx, sy, rotation;
    Vec2 local, world;
  } cases[] = {
      {"anchor at position", {100, 50}, {0.5f, 0.5f}, 1, 1, 0, {20, 10}, {100, 50}},
      {"corner from anchor", {100, 50}, {0.5f, 0.5f}, 1, 1, 0, {0, 0}, {80, 40}},
      {"scale around anchor", {100, 50}, {0.5f, 0.5f}, 2, 3, 0, {0, 0}, {60, 20}},
      {"clockwise 90", {0, 0}, {0, 0}, 1, 1, 90, {10, 0}, {0, -10}},
      {"clockwise 90 up axis", {0, 0}, {0, 0}, 1, 1, 90, {0, 10}, {10, 0}},
      {"mirrored", {0, 0}, {0, 0}, -1, 1, 0, {10, 5}, {-10, 5}},
  };
  // In a 40 x 20 node the middle anchor is local (20, 10). The corner (0, 0) therefore lands at
  // 100 - 20 = 80 and 50 - 10 = 40, and under a scale of 2 by 3 at 100 - 40 = 60 and 50 - 30 = 20.
  // The y axis points up, so a clockwise quarter turn takes (10, 0) to (0, -10).
  for (const Case& c : cases) {
    Node* node = Node::create();
    node->setContentSize({40, 20});
    node->setPosition(c.position);
    node->setAnchorPoint(c.anchor);
    node->setScale(c.sx, c.sy);
    node->setRotation(c.rotation);
    expectNear(node->convertToWorldSpace(c.local), c.world, c.what);
    // The same row read backwards holds the inverse transform to the same numbers, the negative
    // scale included.
    expectNear(node->convertToNodeSpace(c.world), c.local, c.what);
  }
}

TEST_F(NodeTest, NestedSpacesComposeAndBoundingBoxIsInParentSpace) {
  Node* parent = Node::create();
  parent->setPosition({200, 100});
  parent->setScale(2.0f);
  Node* child = Node::create();
  child->setContentSize({10, 10});
  child->setAnchorPoint({0.5f, 0.5f});
  child->setPosition({5, 5});
  parent->addChild(child);
  // The child's anchor lies at (5, 5) in the parent, which gives 200 + 2 * 5 = 210 and 100 + 2 * 5
  // = 110 in the world.
  expectNear(child->convertToWorldSpaceAR({0, 0}), {210, 110}, "anchor in world");
  expectNear(child->convertToNodeSpace({200, 100}), {0, 0}, "world to node");
  eng::Rect box = child->getBoundingBox();
  EXPECT_FLOAT_EQ(box.getMinX(), 0.0f);
  EXPECT_FLOAT_EQ(box.getMaxY(), 10.0f);
  child->setRotation(45);
  EXPECT_NEAR(child->getBoundingBox().size.width, 14.142f, 1e-3f);
  // A hit test against the box in the parent's space of a point given in world space.
  EXPECT_TRUE(child->getBoundingBox().containsPoint(parent->convertToNodeSpace({210, 110})));
  // World x 240 is (240 - 200) / 2 = 20 in the parent's space. The turned box reaches half of
  // 14.142 to each side of 5, so it ends near 12.07.
  EXPECT_FALSE(child->getBoundingBox().containsPoint(parent->convertToNodeSpace({240, 110})));
}

TEST_F(NodeTest, LayersPlaceTheirCornerAtThePosition) {
  eng::Layer* layer = eng::Layer::create();
  layer->setPosition({10, 20});
  // The layer is as large as the visible area, so anchoring it by its middle would put this corner
  // half a screen away.
  expectNear(layer->convertToWorldSpace({0, 0}), {10, 20}, "layer corner");
  EXPECT_EQ(layer->getContentSize(), director->getVisibleSize());
}

TEST_F(NodeTest, ChildrenSortByZThenArrivalAndAreFoundByTagAndName) {
  Node* parent = Node::create();
  Node* a = Node::create();
  Node* b = Node::create();
  Node* c = Node::create();
  Node* d = Node::create();
  parent->addChild(a, 1, 7);
  parent->addChild(b, -1);
  parent->addChild(c, 1, "c");
  parent->addChild(d, 0);
  parent->sortAllChildren();
  std::vector<Node*> order(parent->getChildren().begin(), parent->getChildren().end());
  // Equal z values keep the order of adding: a and c both have 1, and a came first.
  EXPECT_EQ(order, (std::vector<Node*>{b, d, a, c}));
  // Passing the z the child already has still counts as a new arrival, which moves a behind c.
  parent->reorderChild(a, 1);
  parent->sortAllChildren();
  EXPECT_EQ(parent->getChildren().back(), a) << "a reordered child arrives again";
  EXPECT_EQ(parent->getChildByTag(7), a);
  EXPECT_EQ(parent->getChildByName("c"), c);
  EXPECT_EQ(parent->getChildByTag(99), nullptr);
  // Three children were added without a tag; asking for the invalid tag must not return one of
  // them.
  EXPECT_EQ(parent->getChildByTag(Node::INVALID_TAG), nullptr);
}

TEST_F(NodeTest, ChildrenAreRetainedAndReleasedOnRemoval) {
  long before = eng::Ref::getLiveCount();
  {
    Node* parent = Node::create();
    parent->retain();
    Node* child = Node::create();
    parent->addChild(child);
    // Clearing the pool drops the creation references. The parent lives on through its retain, and
    // the child's one remaining reference is the parent's.
    eng::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(child->getParent(), parent);
    EXPECT_EQ(child->getReferenceCount(), 1u);
    {
      enginetest::ExpectedErrorLines slip;
      parent->addChild(child);
      EXPECT_EQ(slip.lines(), std::vector<std::string>{
                                  "Node::addChild ignored a child that already has a parent"});
    }
    EXPECT_EQ(parent->getChildrenCount(), 1u) << "a child is added once";
    // Removal drops the parent's reference, the last one left, so without this retain the
    // getParent check would read a destroyed child.
    child->retain();
    child->removeFromParent();
    EXPECT_EQ(child->getParent(), nullptr);
    child->release();
    // The pool still refers to these two after removeAllChildren, which is why it is cleared once
    // more before the live count is compared.
    parent->addChild(Node::create());
    parent->addChild(Node::create());
    parent->removeAllChildren();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    parent->release();
  }
  eng::AutoreleasePool::getInstance()->clear();
  EXPECT_EQ(eng::Ref::getLiveCount(), before);
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhenEnabled) {
  Node* parent = Node::create();
  Node* child = Node::create();
  parent->addChild(child);
  parent->setOpacity(128);
  EXPECT_EQ(child->getDisplayedOpacity(), 255);
  parent->setCascadeOpacityEnabled(true);
  EXPECT_EQ(child->getDisplayedOpacity(), 128);
  child->setOpacity(128);
  // Opacities multiply as fractions of 255: 128 * 128 / 255 is about 64. The child's own value
  // stays 128.
  EXPECT_EQ(child->getDisplayedOpacity(), 64);
  EXPECT_EQ(child->getOpacity(), 128);
  Node* late = Node::create();
  parent->addChild(late);
  EXPECT_EQ(late->getDisplayedOpacity(), 128) << "a child added later gets the cascade";
  parent->setCascadeColorEnabled(true);
  parent->setColor({255, 0, 128});
  child->setColor({128, 255, 255});
  EXPECT_EQ(child->getDisplayedColor(), eng::Color3B(128, 0, 128));
}

// Records hook calls as text. The hooks call the base first, and the base passes them on to the
// children, so a child's line precedes its parent's. The log is borrowed and must outlive the
// calls.
class Tracker : public Node {
public:
  static Tracker* create(std::vector<std::string>* log, const char* name) {
    Tracker* t = eng::createCounted<Tracker>();
    t->_log = log;
    t->_label = name;
    return t;
  }
  void onEnter() override {
    Node::onEnter();
    _log->push_back(_label + " enter");
  }
  void onEnterTransitionDidFinish() override {
    Node::onEnterTransitionDidFinish();
    _log->push_back(_label + " finish");
  }
  void onExit() override {
    Node::onExit();
    _log->push_back(_label + " exit");
  }
  void update(float dt) override { _log->push_back(_label + " update " + std::to_string(dt > 0)); }

private:
  std::vector<std::string>* _log = nullptr;
  std::string _label;
};

TEST_F(NodeTest, EnterAndExitHooksFollowTheSceneAndUpdatesRunOnlyOnScreen) {
  std::vector<std::string> log;
  eng::RefPtr<eng::Scene> scene(eng::Scene::create());
  Tracker* parent = Tracker::create(&log, "parent");
  Tracker* child = Tracker::create(&log, "child");
  parent->addChild(child);
  scene->addChild(parent);
  parent->scheduleUpdate();
  step();
  EXPECT_TRUE(log.empty()) << "a node off screen does not update";
  director->runWithScene(scene.get());
  EXPECT_EQ(log, (std::vector<std::string>{"child enter", "parent enter", "child finish",
                                           "parent finish"}));
  log.clear();
  step();
  EXPECT_EQ(log, (std::vector<std::string>{"parent update 1"}));
  log.clear();
  Tracker* late = Tracker::create(&log, "late");
  // The parent is already running, so both enter hooks fire inside addChild, without waiting for a
  // step.
  parent->addChild(late);
  EXPECT_EQ(log, (std::vector<std::string>{"late enter", "late finish"}));
  log.clear();
  parent->removeFromParent();
  EXPECT_EQ(log, (std::vector<std::string>{"child exit", "late exit", "parent exit"}));
  log.clear();
  step();
  EXPECT_TRUE(log.empty()) << "removal with cleanup stops the update";
}

TEST_F(NodeTest, ScheduledCallbacksKeepTheirIntervalsDelaysAndKeys) {
  eng::Scene* scene = eng::Scene::create();
  director->runWithScene(scene);
  int everyFrame = 0;
  int everyTenth = 0;
  int once = 0;
  std::vector<float> dts;
  scene->schedule([&](float) { ++everyFrame; }, "frame");
  scene->schedule(
      [&](float dt) {
        ++everyTenth;
        dts.push_back(dt);
      },
      0.1f, "tenth");
  scene->scheduleOnce([&](float) { ++once; }, 0.5f, "once");
  step(60);
  EXPECT_EQ(everyFrame, 60);
  // Sixty steps amount to about one second, hence ten calls at 0.1 s; one call of slack covers
  // rounding in the summed time.
  EXPECT_NEAR(everyTenth, 10, 1);
  EXPECT_FLOAT_EQ(dts.front(), 0.1f);
  EXPECT_EQ(once, 1);
  EXPECT_FALSE(scene->isScheduled("once"));
  scene->unschedule("frame");
  scene->pause();
  step(10);
  EXPECT_EQ(everyFrame, 60);
  // Taken while paused, so growth after resume() must come from the 12 later steps, about 0.2 s.
  // The unscheduled "frame" callback has to stay at 60.
  int tenthBefore = everyTenth;
  scene->resume();
  step(12);
  EXPECT_EQ(everyFrame, 60);
  EXPECT_GT(everyTenth, tenthBefore);
}

TEST_F(NodeTest, CallbackMayRemoveItsOwnNode) {
  eng::Scene* scene = eng::Scene::create();
  director->runWithScene(scene);
  Node* node = Node::create();
  scene->addChild(node);
  // Counted with the node alive, so a drop of exactly one at the end means the node was destroyed
  // although its own callback removed it.
  long before = eng::Ref::getLiveCount();
  int calls = 0;
  node->scheduleOnce(
      [&, node](float) {
        ++calls;
        node->removeFromParent();
      },
      0.1f, "bye");
  step(20);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(scene->getChildrenCount(), 0u);
  EXPECT_EQ(eng::Ref::getLiveCount(), before - 1);
}

} // namespace
