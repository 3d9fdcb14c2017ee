/*
 * Checks a volcano item on its own and inside a level: its default settings, the rhythm of its
 * eruptions, how many products it throws and how they fly and land. The timing test drives
 * update() on a volcano that belongs to no level and follows its animation state. The throwing
 * test calls performProduce() directly, so the delay plays no part there, and the landing test
 * lets the level update everything. Tests that depend on chance seed the random generator before
 * they build the level.
 */
#include "model/items/Volcano.h"
#include "RecordingItemObserver.h"
#include "base/AutoreleasePool.h"
#include "base/Random.h"
#include "base/RefPtr.h"
#include "base/ScreenMetrics.h"
#include "model/Level.h"
#include "model/items/ItemMoveForceBehavior.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ozz {
namespace {

class VolcanoTest : public ::testing::Test {
protected:
  // Whatever a test leaves in the autorelease pool is let go here, so it does not pile up across
  // tests.
  void TearDown() override { eng::AutoreleasePool::getInstance()->clear(); }
};

TEST_F(VolcanoTest, DefaultsThrowTheTableProducts) {
  eng::RefPtr<Volcano> volcano(Volcano::create());
  const std::vector<ItemID> types = {ItemID::Diamond, ItemID::Ruby, ItemID::SmallGold,
                                     ItemID::MediumGold, ItemID::SmallStone};
  // Five weights for five types, adding up to 1. Both lists are compared exactly, without a float
  // tolerance.
  const std::vector<float> weights = {0.15f, 0.15f, 0.25f, 0.2f, 0.25f};
  EXPECT_EQ(volcano->getProductTypes(), types);
  EXPECT_EQ(volcano->getProductWeights(), weights);
  EXPECT_EQ(volcano->getProduceCountMin(), 1);
  EXPECT_EQ(volcano->getProduceCountMax(), 1);
  EXPECT_FLOAT_EQ(volcano->getProduceDelayTimeMin(), 8.0f);
  EXPECT_FLOAT_EQ(volcano->getProduceDelayTimeMax(), 15.0f);
  EXPECT_FLOAT_EQ(volcano->getProduceMinY(), 100.0f);
  EXPECT_FLOAT_EQ(volcano->getProduceMaxY(), 500.0f);
  EXPECT_FLOAT_EQ(volcano->getProduceTime(), 3.0f);
  EXPECT_EQ(volcano->getArmatureAnimationName(), "nuilua");
  EXPECT_EQ(volcano->getAnimationType(), ItemAnimationTypeArmature);
  EXPECT_EQ(volcano->getZOrder(), 2);
  EXPECT_EQ(volcano->getSpriteFrameName(), "items/item_110.png");
  // The state is set to normal first, so the two refusals below cannot come from some other state.
  // The last check shows that a refused explosion leaves the state alone.
  volcano->setItemState(ItemStateNormal);
  EXPECT_FALSE(volcano->shouldBeCatchedByWeapon(nullptr));
  EXPECT_FALSE(volcano->performExplode());
  EXPECT_EQ(volcano->getItemState(), ItemStateNormal);
}

// With a fixed delay the eruptions and rests fall on exact frames: erupting on
// the first frame, resting after the produce time, erupting again after the delay.
TEST_F(VolcanoTest, EruptsOnTheFirstFrameAndThenEveryDelay) {
  struct Case {
    float produceTime;
    float delay;
    float dt;
  } cases[] = {{3.0f, 8.0f, 0.5f}, {1.0f, 2.0f, 0.25f}, {2.0f, 4.0f, 1.0f}};
  // Each dt is a power of two, so adding up frames gives exact floats and rounding cannot shift an
  // eruption by a frame.
  for (const Case& c : cases) {
    eng::RefPtr<Volcano> volcano(Volcano::create());
    // Outside a level nothing is thrown, but the eruption still shows.
    volcano->setProductTypes({});
    volcano->setProduceTime(c.produceTime);
    volcano->setProduceDelayTimeMin(c.delay);
    volcano->setProduceDelayTimeMax(c.delay);
    eng::RefPtr<fakes::RecordingItemObserver> view(fakes::RecordingItemObserver::create());
    volcano->registerObserver(view.get());

    volcano->update(c.dt);
    EXPECT_EQ(volcano->getAnimationState(), ItemAnimationProduce);
    EXPECT_EQ(volcano->getArmatureAnimationIndex(), 1);
    // The eruption of the first update is not counted here; it is the 1 added to the expected
    // number of observer calls below.
    int eruptions = 0;
    int rests = 0;
    ItemAnimationState last = volcano->getAnimationState();
    // With a delay of 8 and a dt of 0.5 this is 48 frames. An eruption comes every 16 + 1 frames,
    // so on frames 17 and 34 of the loop, and the next one, on 51, falls outside.
    const int frames = static_cast<int>(3.0f * c.delay / c.dt);
    for (int i = 0; i < frames; ++i) {
      volcano->update(c.dt);
      ItemAnimationState now = volcano->getAnimationState();
      // Only changes of state count, not the frames spent in a state.
      if (now != last) {
        (now == ItemAnimationProduce ? eruptions : rests) += 1;
      }
      last = now;
    }
    // An eruption takes the delay plus the frame it happens in, so three delays
    // hold two more eruptions, and each of the three eruptions ends in a rest.
    EXPECT_EQ(eruptions, 2) << c.delay;
    EXPECT_EQ(rests, 3) << c.delay;
    EXPECT_EQ(view->count(ItemChangedAnimation), 1 + eruptions + rests) << c.delay;
    // The view is declared after the volcano and so released before it; it has to leave the
    // observer list while both still exist.
    volcano->removeObserver(view.get());
  }
}

// Each eruption throws a number of products drawn from [min, max) (just min when
// they are equal), each from the volcano's mouth towards a floor within its limits.
TEST_F(VolcanoTest, ThrowsItsProductsIntoTheLevel) {
  // The upper limit is exclusive: {2, 5} may throw 2, 3 or 4, and {2, 3} only 2. Reversed limits
  // such as {3, 2} fall back to the minimum.
  struct Case {
    int countMin;
    int countMax;
    int lowest;
    int highest;
  } cases[] = {{1, 1, 1, 1}, {2, 3, 2, 2}, {2, 5, 2, 4}, {3, 2, 3, 3}};
  for (const Case& c : cases) {
    eng::Random::seed(99);
    eng::RefPtr<Level> level(Level::create());
    eng::RefPtr<Volcano> volcano(Volcano::create());
    volcano->setPointOnMapXY(640.0f, 200.0f);
    volcano->setProductTypes({ItemID::Ruby});
    volcano->setProductWeights({1.0f});
    volcano->setProduceCountMin(c.countMin);
    volcano->setProduceCountMax(c.countMax);
    volcano->setProduceMinY(150.0f);
    volcano->setProduceMaxY(250.0f);
    ASSERT_TRUE(level->addItemObject(volcano.get()));
    for (int eruption = 0; eruption < 20; ++eruption) {
      // Taken before each eruption, because the count also holds the volcano and everything thrown
      // earlier.
      const std::size_t before = level->getItemCount();
      volcano->performProduce();
      const int thrown = static_cast<int>(level->getItemCount() - before);
      EXPECT_GE(thrown, c.lowest) << c.countMin << ".." << c.countMax;
      EXPECT_LE(thrown, c.highest) << c.countMin << ".." << c.countMax;
    }
    for (const auto& item : level->getItemList()) {
      if (item == volcano.get()) {
        continue;
      }
      EXPECT_EQ(item->getID(), ItemID::Ruby);
      EXPECT_EQ(item->getPointOnMap(), volcano->getPointOnMap());
      EXPECT_GE(item->getSpeed(), 50.0f);
      EXPECT_LE(item->getSpeed(), 150.0f);
      auto* force = dynamic_cast<ItemMoveForceBehavior*>(item->getMoveBehavior());
      ASSERT_NE(force, nullptr);
      // The pull points down, so its values are negative: -196 is the weakest and -294 the
      // strongest.
      EXPECT_LE(force->getAcceleration().y, -196.0f);
      EXPECT_GE(force->getAcceleration().y, -294.0f);
      EXPECT_GE(force->getVelocity().x, -200.0f);
      EXPECT_LE(force->getVelocity().x, 200.0f);
      // Products start upwards. Even the slowest, 300 against a pull of 294, rises about 300 * 300
      // / (2 * 294) = 153 from a mouth at 200, which takes it above the highest floor of 250
      // before it falls.
      EXPECT_GE(force->getVelocity().y, 300.0f);
      EXPECT_LE(force->getVelocity().y, 500.0f);
      EXPECT_GE(force->getFloorY(), 150.0f);
      EXPECT_LE(force->getFloorY(), 250.0f);
    }
  }
}

TEST_F(VolcanoTest, ProductsLandOnTheirFloor) {
  eng::Random::seed(4);
  eng::RefPtr<Level> level(Level::create());
  eng::RefPtr<Volcano> volcano(Volcano::create());
  volcano->setPointOnMapXY(640.0f, 200.0f);
  volcano->setProduceCountMin(3);
  volcano->setProduceCountMax(3);
  // The 600 frames below last ten seconds, so a delay of 100 keeps a second eruption out of the
  // test.
  volcano->setProduceDelayTimeMin(100.0f);
  volcano->setProduceDelayTimeMax(100.0f);
  ASSERT_TRUE(level->addItemObject(volcano.get()));
  const float dt = 1.0f / 60.0f;
  level->update(dt);
  // The volcano itself and the three products of its first frame.
  ASSERT_EQ(level->getItemCount(), 4u);
  for (int i = 0; i < 600; ++i) {
    level->update(dt);
  }
  for (const auto& item : level->getItemList()) {
    if (item == volcano.get()) {
      continue;
    }
    // A product loses its move behaviour when its flight ends, so null means that it came to rest.
    EXPECT_EQ(item->getMoveBehavior(), nullptr) << toInt(item->getID());
    // A throw that reaches a side of the screen stops there in mid-flight.
    const bool atWall = item->getPointOnMapX() == 0.0f ||
                        item->getPointOnMapX() == eng::ScreenMetrics::getVisibleSize().width;
    if (!atWall) {
      // The floors are the default ones, from 100 to 500. The margin of 20 allows a last step that
      // ends below the floor: at 60 frames a second, a fall at 600 per second covers 10 in one
      // frame.
      EXPECT_GE(item->getPointOnMapY(), 100.0f - 20.0f);
      EXPECT_LE(item->getPointOnMapY(), 500.0f);
    }
    const std::vector<ItemID> kinds = volcano->getProductTypes();
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), item->getID()), kinds.end());
  }
}

} // namespace
} // namespace ozz
