#include "physics/PhysicsWorld.h"
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "physics/PhysicsBody.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr int kHead = 1;
constexpr int kItem = 4;
constexpr int kEdge = 8;

std::vector<eng::Vec2> square(float half) {
  return {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
}

class PhysicsWorldTest : public ::testing::Test {
protected:
  void SetUp() override {
    world = eng::PhysicsWorld::create();
    listener = world->addContactListener(
        [this](eng::PhysicsContact& c) {
          log.push_back("begin " + name(c));
          return onBegin ? onBegin(c) : true;
        },
        [this](eng::PhysicsContact& c) { log.push_back("separate " + name(c)); });
  }
  void TearDown() override {
    kept.clear();
    world = nullptr;
    eng::AutoreleasePool::getInstance()->clear();
  }

  // Names the two bodies by tag, lower first, so the order Box2D found them in does not matter.
  static std::string name(eng::PhysicsContact& c) {
    int a = c.getBodyA()->getTag();
    int b = c.getBodyB()->getTag();
    return std::to_string(std::min(a, b)) + "-" + std::to_string(std::max(a, b));
  }

  eng::PhysicsBody* body(int tag, int category, int contactTest, const eng::Vec2& at,
                         float half = 10.0f) {
    eng::PhysicsBody* b = eng::PhysicsBody::createPolygon(square(half));
    b->setTag(tag);
    b->setCategoryBitmask(category);
    b->setCollisionBitmask(0);
    b->setContactTestBitmask(contactTest);
    b->setTransform(at, 0.0f);
    world->addBody(b);
    kept.emplace_back(b);
    return b;
  }

  eng::RefPtr<eng::PhysicsWorld> world;
  // The owners of the bodies, as their nodes would be.
  std::vector<eng::RefPtr<eng::PhysicsBody>> kept;
  int listener = 0;
  std::vector<std::string> log;
  std::function<bool(eng::PhysicsContact&)> onBegin;
};

TEST_F(PhysicsWorldTest, BeginAndSeparateFollowTheMasks) {
  eng::PhysicsBody* head = body(1, kHead, kItem | kEdge, {0, 0});
  body(2, kItem, kHead | kItem, {100, 0});
  body(3, kItem, kHead | kItem, {112, 0}); // overlaps item 2
  eng::PhysicsBody* edge = eng::PhysicsBody::createEdgeBox({400, 300}, {}, 20.0f);
  edge->setTag(4);
  edge->setCategoryBitmask(kEdge);
  edge->setCollisionBitmask(0);
  edge->setContactTestBitmask(kHead);
  edge->setTransform({0, 0}, 0.0f);
  world->addBody(edge);
  body(5, 16, 0, {0, 0}); // a category nobody tests for

  world->step(1.0f / 60.0f);
  EXPECT_EQ(log, std::vector<std::string>({"begin 2-3"}));
  log.clear();
  head->setTransform({100, 0}, 45.0f);
  world->step(1.0f / 60.0f);
  std::sort(log.begin(), log.end());
  EXPECT_EQ(log, std::vector<std::string>({"begin 1-2", "begin 1-3"}));
  log.clear();
  head->setTransform({0, 145}, 0.0f); // into the top wall
  world->step(1.0f / 60.0f);
  std::sort(log.begin(), log.end());
  EXPECT_EQ(log, std::vector<std::string>({"begin 1-4", "separate 1-2", "separate 1-3"}));
}

TEST_F(PhysicsWorldTest, RefusedTouchGetsNoSeparation) {
  eng::PhysicsBody* head = body(1, kHead, kItem, {0, 0});
  body(2, kItem, kHead, {5, 0});
  onBegin = [](eng::PhysicsContact&) { return false; };
  world->step(1.0f / 60.0f);
  head->setTransform({500, 0}, 0.0f);
  world->step(1.0f / 60.0f);
  EXPECT_EQ(log, std::vector<std::string>({"begin 1-2"}));
}

TEST_F(PhysicsWorldTest, BodiesRemovedDuringDeliveryAreSafe) {
  body(1, kHead, kItem, {0, 0});
  eng::RefPtr<eng::PhysicsBody> first = body(2, kItem, kHead, {5, 0});
  eng::RefPtr<eng::PhysicsBody> second = body(3, kItem, kHead, {-5, 0});
  kept.resize(1);
  eng::AutoreleasePool::getInstance()->clear();
  // Whichever item is reported first takes the other out of the world and lets go of
  // it, as a caught item's view going away does.
  onBegin = [&](eng::PhysicsContact& c) {
    bool firstHit = c.getBodyA() == first.get() || c.getBodyB() == first.get();
    eng::RefPtr<eng::PhysicsBody>& other = firstHit ? second : first;
    if (other) {
      other->removeFromWorld();
      other = nullptr;
    }
    return true;
  };
  world->step(1.0f / 60.0f);
  EXPECT_EQ(log.size(), 1u);
  EXPECT_EQ(world->getBodies().size(), 2u);
}

TEST_F(PhysicsWorldTest, LeavingOrDisablingEndsTouchesAtOnce) {
  eng::PhysicsBody* head = body(1, kHead, kItem, {0, 0});
  eng::PhysicsBody* item = body(2, kItem, kHead, {5, 0});
  world->step(1.0f / 60.0f);
  item->setEnabled(false);
  EXPECT_EQ(log, std::vector<std::string>({"begin 1-2", "separate 1-2"}));
  world->step(1.0f / 60.0f);
  EXPECT_EQ(log.size(), 2u);
  item->setEnabled(true);
  world->step(1.0f / 60.0f);
  head->removeFromWorld();
  EXPECT_EQ(log,
            std::vector<std::string>({"begin 1-2", "separate 1-2", "begin 1-2", "separate 1-2"}));
  EXPECT_EQ(head->getWorld(), nullptr);
}

TEST_F(PhysicsWorldTest, ABodyDestroyedWhileTouchingIsNotReported) {
  body(1, kHead, kItem, {0, 0});
  body(2, kItem, kHead, {5, 0});
  world->step(1.0f / 60.0f);
  eng::AutoreleasePool::getInstance()->clear();
  kept.pop_back();
  world->step(1.0f / 60.0f);
  EXPECT_EQ(log, std::vector<std::string>({"begin 1-2"}));
  EXPECT_EQ(world->getBodies().size(), 1u);
}

TEST_F(PhysicsWorldTest, ListenerRemovedDuringDeliveryIsNotCalledAgain) {
  body(1, kHead, kItem, {0, 0});
  body(2, kItem, kHead, {5, 0});
  body(3, kItem, kHead, {-5, 0});
  onBegin = [this](eng::PhysicsContact&) {
    world->removeContactListener(listener);
    return true;
  };
  world->step(1.0f / 60.0f);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(PhysicsWorldTest, LargePolygonsScaleAndBadOutlines) {
  std::vector<eng::Vec2> circle;
  for (int i = 0; i < 12; ++i) {
    float a = static_cast<float>(i) * 3.14159265f / 6.0f;
    circle.emplace_back(40.0f * std::cos(a), 40.0f * std::sin(a));
  }
  eng::PhysicsBody* wheel = eng::PhysicsBody::createPolygon(circle, {}, {0, 0});
  ASSERT_NE(wheel, nullptr);
  ASSERT_EQ(wheel->getShapes().size(), 1u);
  EXPECT_EQ(wheel->getShapes()[0]->getPoints().size(), 12u);
  wheel->setTag(1);
  wheel->setCategoryBitmask(kHead);
  wheel->setContactTestBitmask(kItem);
  wheel->setTransform({0, 0}, 0.0f);
  world->addBody(wheel);
  kept.emplace_back(wheel);
  eng::PhysicsBody* item = body(2, kItem, kHead, {-45, 0}, 8.0f); // beside the last pieces
  world->step(1.0f / 60.0f);
  EXPECT_EQ(log, std::vector<std::string>({"begin 1-2"}));
  wheel->setTransform({0, 0}, 0.0f, 0.5f, 0.5f);
  world->step(1.0f / 60.0f);
  EXPECT_EQ(log.back(), "separate 1-2");
  item->setTransform({-45, 0}, 0.0f, -4.0f, 1.0f);
  world->step(1.0f / 60.0f);
  EXPECT_EQ(log.back(), "begin 1-2");

  // Outlines Box2D would weld flat or could not compute with (it asserts on those).
  const float inf = std::numeric_limits<float>::infinity();
  const std::vector<std::vector<eng::Vec2>> bad = {
      {{0, 0}, {10, 10}, {20, 20}},
      {{0, 0}, {1e-4f, 0}, {0, 1e-4f}},
      {},
      {{0, 0}, {inf, 0}, {0, 10}},
      {{0, 0}, {10, 0}, {0, std::numeric_limits<float>::quiet_NaN()}},
      {{-1e30f, -1e30f}, {1e30f, -1e30f}, {0, 1e30f}},
  };
  for (const auto& outline : bad) {
    std::vector<std::string> lines;
    eng::Log::setSink([&](const std::string& line) { lines.push_back(line); });
    EXPECT_EQ(eng::PhysicsBody::createPolygon(outline), nullptr) << outline.size();
    eng::Log::setSink(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("PhysicsBody polygon", 0), 0u) << lines[0];
  }
}

} // namespace

namespace {

// Bodies left alone fall asleep: touches must still begin when something moves onto
// them, end when it moves away, and begin again for one enabled where it lies.
TEST_F(PhysicsWorldTest, StillBodiesStillMeetWhatComesToThem) {
  eng::PhysicsBody* item = body(2, kItem, kHead, {0, 0});
  eng::PhysicsBody* head = body(1, kHead, kItem, {200, 0});
  for (int i = 0; i < 120; ++i) {
    world->step(1.0f / 60.0f);
  }
  EXPECT_TRUE(log.empty());
  struct Move {
    eng::Vec2 to;
    const char* expected;
  };
  const Move moves[] = {
      {{15, 0}, "begin 1-2"},
      {{16, 1}, nullptr},
      {{200, 0}, "separate 1-2"},
      {{5, 5}, "begin 1-2"},
  };
  for (const Move& move : moves) {
    std::size_t before = log.size();
    head->setTransform(move.to, 0.0f);
    // Then nothing moves for a while: nothing more may be reported.
    for (int i = 0; i < 90; ++i) {
      world->step(1.0f / 60.0f);
    }
    if (move.expected == nullptr) {
      EXPECT_EQ(log.size(), before) << move.to.x;
    } else {
      ASSERT_EQ(log.size(), before + 1) << move.to.x;
      EXPECT_EQ(log.back(), move.expected);
    }
  }
  // Both asleep on each other; one goes and comes back without moving.
  item->setEnabled(false);
  EXPECT_EQ(log.back(), "separate 1-2");
  item->setEnabled(true);
  world->step(1.0f / 60.0f);
  EXPECT_EQ(log.back(), "begin 1-2");
}

// A body whose scale animates every step is reshaped in place: its touches follow
// the outline at each scale as a body made at that scale would have them, through
// a scale of nothing and back.
TEST_F(PhysicsWorldTest, AnAnimatedScaleMovesTheOutlineEveryStep) {
  eng::PhysicsBody* grower = body(1, kHead, kItem, {0, 0}, 10.0f);
  body(2, kItem, kHead, {40, 0}, 10.0f);
  world->step(1.0f / 60.0f);
  ASSERT_TRUE(log.empty());
  struct Step {
    float scale;
    bool touching;
  };
  // The neighbour's near side is at 30: the grower reaches it past a scale of 3.
  const Step steps[] = {{1.5f, false}, {2.5f, false}, {2.9f, false}, {3.2f, true},  {4.0f, true},
                        {2.0f, false}, {0.0f, false}, {3.5f, true},  {-3.5f, true}, {1.0f, false}};
  bool touching = false;
  for (const Step& step : steps) {
    grower->setTransform({0, 0}, 0.0f, step.scale, std::fabs(step.scale));
    world->step(1.0f / 60.0f);
    if (step.touching != touching) {
      ASSERT_FALSE(log.empty()) << step.scale;
      EXPECT_EQ(log.back(), step.touching ? "begin 1-2" : "separate 1-2") << step.scale;
      touching = step.touching;
    }
  }
  EXPECT_EQ(log.size(), 4u);
}

} // namespace
