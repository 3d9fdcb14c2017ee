/*
 * Checks how a mushroom goes from sleep to waking to idle, and how that decides whether a touch
 * can catch it. The fixture gives each test a mushroom in the normal state with a recording
 * observer, so a test can compare the mushroom's getters with the change flags it sent out. The
 * timing test builds its own pairs instead, because it needs a fresh mushroom for each frame rate.
 */
#include "model/items/Mushroom.h"
#include "RecordingItemObserver.h"
#include "base/AutoreleasePool.h"
#include "base/RefPtr.h"

#include <gtest/gtest.h>

namespace ozz {
namespace {

class MushroomTest : public ::testing::Test {
protected:
  void SetUp() override {
    mushroom = Mushroom::create();
    mushroom->setItemState(ItemStateNormal);
    view = fakes::RecordingItemObserver::create();
    // Registered after the state is set, so the tally starts with what the test itself does.
    mushroom->registerObserver(view.get());
  }
  void TearDown() override {
    // Unregister while both objects are still held, then let go of them, then empty the pool.
    mushroom->removeObserver(view.get());
    mushroom.reset();
    view.reset();
    eng::AutoreleasePool::getInstance()->clear();
  }
  eng::RefPtr<Mushroom> mushroom;
  eng::RefPtr<fakes::RecordingItemObserver> view;
};

TEST_F(MushroomTest, StartsAsleep) {
  EXPECT_TRUE(mushroom->isSleeping());
  EXPECT_FALSE(mushroom->getRandomRotation());
  EXPECT_EQ(mushroom->getAnimationType(), ItemAnimationTypeSkeletal);
  EXPECT_EQ(mushroom->getSpinePathOfJson(), "spine/mushroom/nam2.json");
  EXPECT_EQ(mushroom->getSpinePathOfAtlas(), "spine/mushroom/nam2.atlas");
  EXPECT_FLOAT_EQ(mushroom->getSpineScale(), 0.5f);
  EXPECT_EQ(mushroom->getSpineState(), "nam_ngu2");
  EXPECT_TRUE(mushroom->getAnimationLoop());
}

TEST_F(MushroomTest, FirstTouchWakesItWithoutCatchingSecondCatches) {
  mushroom->performBeCatchedByWeapon(nullptr);
  EXPECT_EQ(mushroom->getItemState(), ItemStateNormal);
  EXPECT_FALSE(mushroom->isSleeping());
  EXPECT_EQ(mushroom->getSpineState(), "nam_thuc1");
  EXPECT_FALSE(mushroom->getAnimationLoop());
  EXPECT_EQ(view->count(ItemChangedBeCatched), 0);

  mushroom->performBeCatchedByWeapon(nullptr);
  EXPECT_EQ(mushroom->getItemState(), ItemStateCatched);
  EXPECT_EQ(view->count(ItemChangedBeCatched), 1);
}

// The waking look ends once, however the frames fall around the 2 s mark.
TEST_F(MushroomTest, WakingEndsOnceAfterTwoSeconds) {
  struct Case {
    // The frames before the mark add up to about 1.98 s, 1.97 s, 1.4 s and 0 s, all short of 2 s.
    // The last row crosses the mark in a single 5 s step.
    float dt;
    int framesBefore;
  } cases[] = {{1.0f / 60.0f, 119}, {1.0f / 30.0f, 59}, {0.7f, 2}, {5.0f, 0}};
  for (const Case& c : cases) {
    eng::RefPtr<Mushroom> m(Mushroom::create());
    m->setItemState(ItemStateNormal);
    eng::RefPtr<fakes::RecordingItemObserver> v(fakes::RecordingItemObserver::create());
    m->wakeUp();
    // Registered after wakeUp(), so the one animation change counted below is the end of waking
    // and not its start.
    m->registerObserver(v.get());
    for (int i = 0; i < c.framesBefore; ++i) {
      m->update(c.dt);
    }
    EXPECT_EQ(m->getAnimationState(), ItemAnimationAppear) << c.dt;
    // Far more frames than needed: a repeated ending would push the count above one.
    for (int i = 0; i < 300; ++i) {
      m->update(c.dt);
    }
    EXPECT_EQ(m->getAnimationState(), ItemAnimationIdle) << c.dt;
    EXPECT_EQ(m->getSpineState(), "nam_thuc2");
    EXPECT_EQ(v->count(ItemChangedAnimation), 1) << c.dt;
    m->removeObserver(v.get());
  }
}

TEST_F(MushroomTest, ACaughtMushroomIsNotWokenAgain) {
  mushroom->setItemState(ItemStateCatched);
  EXPECT_FALSE(mushroom->shouldBeCatchedByWeapon(nullptr));
  // Neither the state change nor the refused question may wake it.
  EXPECT_TRUE(mushroom->isSleeping());
}

} // namespace
} // namespace ozz
