/*
 * Wakes a Chicken and follows it until isWakeUp() turns false again, checking what it shows, how
 * often it produces and which eggs it leaves behind. Some tests update the chicken on its own, and
 * the last one places it in a Level and lets the level drive it. Where timing or throws depend on
 * chance, eng::Random is seeded before the chicken is created, so a run can be repeated. A
 * recording observer counts ItemChangedProduced, and is removed again while the chicken is still
 * alive.
 */
#include "model/items/Chicken.h"
#include "RecordingItemObserver.h"
#include "base/AutoreleasePool.h"
#include "base/Random.h"
#include "base/RefPtr.h"
#include "base/ScreenMetrics.h"
#include "model/Level.h"
#include "model/items/ItemMoveForceBehavior.h"

#include <gtest/gtest.h>

#include <vector>

namespace ozz {
namespace {

class ChickenTest : public ::testing::Test {
protected:
  // Empties the shared pool after each test, so objects still waiting in it are not carried into
  // the next one.
  void TearDown() override { eng::AutoreleasePool::getInstance()->clear(); }
};

TEST_F(ChickenTest, CannotBeCaughtOrExploded) {
  eng::RefPtr<Chicken> chicken(Chicken::create());
  // A new item is in ItemStateInit. Putting it in the normal state first lets the later checks
  // show that neither the catch nor the explosion moved it.
  chicken->setItemState(ItemStateNormal);
  EXPECT_FALSE(chicken->shouldBeCatchedByWeapon(nullptr));
  chicken->performBeCatchedByWeapon(nullptr);
  EXPECT_EQ(chicken->getItemState(), ItemStateNormal);
  EXPECT_FALSE(chicken->performExplode());
  EXPECT_EQ(chicken->getItemState(), ItemStateNormal);
  EXPECT_EQ(chicken->getAnimationState(), ItemAnimationMove);
  EXPECT_EQ(chicken->generateEggTypeId(), ItemID::GoldenEgg);
}

TEST_F(ChickenTest, LooksAsleepUntilItLays) {
  eng::RefPtr<Chicken> chicken(Chicken::create());
  EXPECT_TRUE(chicken->getIsAnimal());
  EXPECT_EQ(chicken->getZOrder(), 2);
  EXPECT_FLOAT_EQ(chicken->getSpeed(), 0.0f);
  EXPECT_EQ(chicken->getSpriteFrameName(), "items/item_606.png");
  EXPECT_EQ(chicken->getAnimationType(), ItemAnimationTypeSkeletal);
  EXPECT_EQ(chicken->getSpinePathOfJson(), "spine/chicken/gadetrung.json");
  EXPECT_EQ(chicken->getSpinePathOfAtlas(), "spine/chicken/gadetrung.atlas");
  EXPECT_FLOAT_EQ(chicken->getSpineScale(), 0.5f);
  // Idle and move share one looping animation on track 0. Producing is played once on track 1, so
  // it needs both a different track and no loop.
  struct Case {
    ItemAnimationState state;
    const char* animation;
    int track;
    bool loop;
  } cases[] = {{ItemAnimationIdle, "anim_ngu", 0, true},
               {ItemAnimationMove, "anim_ngu", 0, true},
               {ItemAnimationProduce, "anim_detrung", 1, false}};
  for (const Case& c : cases) {
    chicken->performAnimate(c.state);
    EXPECT_EQ(chicken->getSpineState(), c.animation) << c.state;
    EXPECT_EQ(chicken->getSpineTrackIndex(), c.track) << c.state;
    EXPECT_EQ(chicken->getAnimationLoop(), c.loop) << c.state;
  }
}

// Without a level it lays nothing, but it still produces once and goes back to
// sleep when the egg timer ends, whatever the frame length.
TEST_F(ChickenTest, WokenWithoutALevelProducesOnceAndSleepsAgain) {
  // The lengths run from a smooth frame to one of 3 s, which is longer than both timers together,
  // so one update may have to pass through more than one stage.
  for (float dt : {1.0f / 60.0f, 1.0f / 20.0f, 0.5f, 3.0f}) {
    eng::Random::seed(11);
    eng::RefPtr<Chicken> chicken(Chicken::create());
    eng::RefPtr<fakes::RecordingItemObserver> view(fakes::RecordingItemObserver::create());
    chicken->registerObserver(view.get());
    chicken->wakeUp();
    EXPECT_TRUE(chicken->isWakeUp());
    int frames = 0;
    // The cap turns a chicken that never sleeps into a failed check instead of an endless loop. At
    // the shortest frame, 1000 updates are still almost 17 s.
    while (chicken->isWakeUp() && frames < 1000) {
      chicken->update(dt);
      ++frames;
    }
    // The bound that follows leaves out the last frame, which may overshoot. With frames of 0.5 s
    // it allows four updates, since 3 * 0.5 = 1.5 is within 1.8 but 4 * 0.5 = 2.0 is not.
    EXPECT_FALSE(chicken->isWakeUp()) << dt;
    // At most 0.8 s to produce and 1 s more to lay.
    EXPECT_LE(static_cast<float>(frames - 1) * dt, 1.8f + 1e-4f) << dt;
    EXPECT_EQ(view->count(ItemChangedProduced), 1) << dt;
    for (int i = 0; i < 100; ++i) {
      chicken->update(dt);
    }
    EXPECT_EQ(view->count(ItemChangedProduced), 1) << dt;
    EXPECT_EQ(chicken->getSpineState(), "anim_ngu") << dt;
    chicken->removeObserver(view.get());
  }
}

TEST_F(ChickenTest, ASecondAlarmWhileAwakeChangesNothing) {
  eng::Random::seed(5);
  eng::RefPtr<Chicken> chicken(Chicken::create());
  eng::RefPtr<fakes::RecordingItemObserver> view(fakes::RecordingItemObserver::create());
  chicken->registerObserver(view.get());
  chicken->wakeUp();
  int framesToSleep = 0;
  {
    // The twin is created and woken under the same seed as the chicken, so it draws the same first
    // values and its frame count predicts when the chicken should sleep.
    eng::Random::seed(5);
    eng::RefPtr<Chicken> twin(Chicken::create());
    twin->wakeUp();
    while (twin->isWakeUp()) {
      twin->update(0.05f);
      ++framesToSleep;
    }
  }
  // Stops one frame short of the twin's count and raises the alarm after each frame. If a repeated
  // alarm restarted a timer, the chicken would still be awake after the single update that
  // follows.
  for (int i = 0; i < framesToSleep - 1; ++i) {
    chicken->update(0.05f);
    chicken->wakeUp();
  }
  EXPECT_TRUE(chicken->isWakeUp());
  chicken->update(0.05f);
  EXPECT_FALSE(chicken->isWakeUp());
  EXPECT_EQ(view->count(ItemChangedProduced), 1);
  chicken->removeObserver(view.get());
}

TEST_F(ChickenTest, EggFloorsStayBetweenTheLimits) {
  eng::RefPtr<Chicken> chicken(Chicken::create());
  chicken->setFloorYMin(120.0f);
  chicken->setFloorYMax(180.0f);
  // The floor is random, so one draw would prove little. Both limits are allowed results.
  for (int i = 0; i < 200; ++i) {
    float y = chicken->generateEggFloorY();
    EXPECT_GE(y, 120.0f);
    EXPECT_LE(y, 180.0f);
  }
}

TEST_F(ChickenTest, LaysItsEggsIntoTheLevelEachWithItsOwnFlight) {
  // Covers a single egg, several eggs, and a chicken far to the right, from where throws go mostly
  // to the left.
  struct Case {
    int eggs;
    float x;
  } cases[] = {{1, 300.0f}, {3, 300.0f}, {3, 1000.0f}};
  for (const Case& c : cases) {
    eng::Random::seed(8);
    eng::RefPtr<Level> level(Level::create());
    eng::RefPtr<Chicken> chicken(Chicken::create());
    chicken->setPointOnMapXY(c.x, 400.0f);
    chicken->setNumEggPerProducing(c.eggs);
    ASSERT_TRUE(level->addItemObject(chicken.get()));
    chicken->wakeUp();
    const float dt = 1.0f / 60.0f;
    while (chicken->isWakeUp()) {
      level->update(dt);
    }
    // The chicken stays in the level beside its eggs, so three eggs make four items.
    ASSERT_EQ(level->getItemCount(), static_cast<std::size_t>(1 + c.eggs));
    const float width = eng::ScreenMetrics::getVisibleSize().width;
    std::vector<float> floors;
    for (const auto& item : level->getItemList()) {
      if (item == chicken.get()) {
        continue;
      }
      EXPECT_EQ(item->getID(), ItemID::GoldenEgg);
      auto* force = dynamic_cast<ItemMoveForceBehavior*>(item->getMoveBehavior());
      ASSERT_NE(force, nullptr);
      // Thrown up at 300 in the frame it was laid, and pulled down for that frame.
      EXPECT_LE(force->getVelocity().y, 300.0f);
      // The strongest pull gives the lower limit: 300 - 294 / 60 = 295.1 after one frame of
      // falling.
      EXPECT_GE(force->getVelocity().y, 300.0f - 294.0f * dt);
      // Thrown towards a random point of the screen's width.
      EXPECT_GE(force->getVelocity().x, 0.25f * (0.0f - c.x) - 1e-3f);
      // A quarter of the distance to the target point becomes the speed. From x = 1000 the limit
      // to the left is -250, and 1e-3 leaves room for rounding.
      EXPECT_LE(force->getVelocity().x, 0.25f * (width - c.x) + 1e-3f);
      EXPECT_LE(force->getAcceleration().y, -196.0f);
      EXPECT_GE(force->getAcceleration().y, -294.0f);
      EXPECT_GE(force->getFloorY(), 50.0f);
      EXPECT_LE(force->getFloorY(), 300.0f);
      floors.push_back(force->getFloorY());
    }
    if (c.eggs > 1) {
      EXPECT_NE(floors[0], floors[1]);
    }
    // Asleep again until the next alarm.
    for (int i = 0; i < 300; ++i) {
      level->update(dt);
    }
    EXPECT_EQ(level->getItemCount(), static_cast<std::size_t>(1 + c.eggs));
  }
}

} // namespace
} // namespace ozz
