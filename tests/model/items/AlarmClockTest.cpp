/*
 * Checks what happens when an alarm clock is caught: it rings, wakes the level's chickens, hides
 * at a new place and returns ten seconds later. One recording observer on the clock counts its
 * notifications and another on the level collects the effects and their points. Time passes only
 * through update(), called on the clock itself or on the level that holds it.
 */
#include "model/items/AlarmClock.h"
#include "RecordingItemObserver.h"
#include "RecordingLevelObserver.h"
#include "base/AutoreleasePool.h"
#include "base/Random.h"
#include "base/RefPtr.h"
#include "base/ScreenMetrics.h"
#include "model/Level.h"
#include "model/items/Chicken.h"

#include <gtest/gtest.h>

namespace ozz {
namespace {

class AlarmClockTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The clock picks its new place with the random generator, so a fixed seed makes each run
    // repeatable.
    eng::Random::seed(17);
    level = Level::create();
    clock = AlarmClock::create();
    clock->setPointOnMapXY(200.0f, 300.0f);
    level->addItemObject(clock.get());
    for (auto& chicken : chickens) {
      chicken = Chicken::create();
      level->addItemObject(chicken.get());
    }
    effects = fakes::RecordingLevelObserver::create(level.get());
    level->registerObserver(effects.get());
    view = fakes::RecordingItemObserver::create();
    clock->registerObserver(view.get());
  }
  // The observers are taken off while the clock and the level still exist; the level goes after
  // that, and the pool is emptied last.
  void TearDown() override {
    clock->removeObserver(view.get());
    level->removeObserver(effects.get());
    level.reset();
    eng::AutoreleasePool::getInstance()->clear();
  }
  eng::RefPtr<Level> level;
  eng::RefPtr<AlarmClock> clock;
  eng::RefPtr<Chicken> chickens[2];
  eng::RefPtr<fakes::RecordingLevelObserver> effects;
  eng::RefPtr<fakes::RecordingItemObserver> view;
};

TEST_F(AlarmClockTest, RingingWakesTheChickensAndHidesTheClockElsewhere) {
  clock->performBeCatchedByWeapon(nullptr);
  for (auto& chicken : chickens) {
    EXPECT_TRUE(chicken->isWakeUp());
  }
  // Being caught does not use the clock up: it keeps its normal state and its place in the level,
  // and is merely unseen and not ready.
  EXPECT_EQ(clock->getItemState(), ItemStateNormal);
  EXPECT_TRUE(level->containsItem(clock.get()));
  EXPECT_FALSE(clock->getVisible());
  EXPECT_FALSE(clock->isReady());
  EXPECT_EQ(view->count(ItemChangedBeCatched), 1);
  ASSERT_EQ(effects->count(LevelEffect::ClockHiding), 1);
  // The hiding effect plays where the clock was touched, not where it has moved to.
  EXPECT_EQ(effects->effectPoints.back(), eng::Vec2(200.0f, 300.0f));
  const eng::Vec2 centre = eng::ScreenMetrics::getVisibleOrigin() +
                           eng::Vec2(eng::ScreenMetrics::getVisibleSize().width,
                                     eng::ScreenMetrics::getVisibleSize().height) *
                               0.5f;
  // The new place is bounded around the centre of the visible screen, 400 to each side, whatever
  // the old place was.
  EXPECT_GE(clock->getPointOnMapX(), centre.x - 400.0f);
  EXPECT_LE(clock->getPointOnMapX(), centre.x + 400.0f);
  EXPECT_GE(clock->getPointOnMapY(), centre.y - 153.6f);
  EXPECT_LE(clock->getPointOnMapY(), centre.y + 153.6f);
}

TEST_F(AlarmClockTest, AHiddenClockIgnoresTouches) {
  clock->performBeCatchedByWeapon(nullptr);
  // A copy taken after the first touch, so a second draw of a place would show as a difference.
  const eng::Vec2 hiddenAt = clock->getPointOnMap();
  clock->performBeCatchedByWeapon(nullptr);
  EXPECT_EQ(view->count(ItemChangedBeCatched), 1);
  EXPECT_EQ(effects->count(LevelEffect::ClockHiding), 1);
  EXPECT_EQ(clock->getPointOnMap(), hiddenAt);
}

// The showing effect plays once, half a second before the clock is back, and the
// clock comes back once; at any frame length.
TEST_F(AlarmClockTest, ComesBackOnceAfterTenSeconds) {
  struct Case {
    float dt;
  } cases[] = {{1.0f / 60.0f}, {1.0f / 24.0f}, {0.4f}};
  for (const Case& c : cases) {
    // A fresh clock for each frame length; the fixture's own clock is neither touched nor updated
    // here.
    eng::RefPtr<AlarmClock> other(AlarmClock::create());
    level->addItemObject(other.get());
    eng::RefPtr<fakes::RecordingItemObserver> otherView(fakes::RecordingItemObserver::create());
    other->registerObserver(otherView.get());
    other->performBeCatchedByWeapon(nullptr);
    // The level's recorder is shared by all the cases, so showings are counted from this baseline.
    const int showingBefore = effects->count(LevelEffect::ClockShowing);
    float t = 0.0f;
    float shownAt = -1.0f;
    float readyAt = -1.0f;
    // Runs to three times the wait, so that a second showing or return would be caught too.
    while (t < 30.0f) {
      other->update(c.dt);
      t += c.dt;
      if (shownAt < 0.0f && effects->count(LevelEffect::ClockShowing) > showingBefore) {
        shownAt = t;
        EXPECT_EQ(effects->effectPoints.back(), other->getPointOnMap());
      }
      if (readyAt < 0.0f && other->isReady()) {
        readyAt = t;
      }
    }
    // t is read after the step, so an event can be noted up to one frame late. With steps of 0.4
    // the effect due at 9.5 is seen at 9.6. The extra 0.001 absorbs rounding in the sum.
    EXPECT_NEAR(shownAt, 9.5f, c.dt + 1e-3f) << c.dt;
    EXPECT_NEAR(readyAt, 10.0f, c.dt + 1e-3f) << c.dt;
    EXPECT_EQ(effects->count(LevelEffect::ClockShowing), showingBefore + 1) << c.dt;
    EXPECT_TRUE(other->getVisible());
    // Two changes of visibility: one when it hid and one when it came back.
    EXPECT_EQ(otherView->count(ItemChangedVisible), 2) << c.dt;
    other->removeObserver(otherView.get());
    level->removeItemObject(other.get());
  }
}

TEST_F(AlarmClockTest, ReadyAgainItRingsAgain) {
  clock->performBeCatchedByWeapon(nullptr);
  // Eleven seconds, one more than the wait. Updating the level instead of the clock also shows
  // that the level passes time on to its items.
  for (int i = 0; i < 11 * 60; ++i) {
    level->update(1.0f / 60.0f);
  }
  ASSERT_TRUE(clock->isReady());
  clock->performBeCatchedByWeapon(nullptr);
  EXPECT_EQ(effects->count(LevelEffect::ClockHiding), 2);
  EXPECT_FALSE(clock->getVisible());
}

// With no level there are no chickens to wake and nowhere to hide, so the clock notifies its
// observer and stays visible and ready.
TEST_F(AlarmClockTest, OutsideALevelATouchOnlyRings) {
  eng::RefPtr<AlarmClock> loose(AlarmClock::create());
  eng::RefPtr<fakes::RecordingItemObserver> looseView(fakes::RecordingItemObserver::create());
  loose->registerObserver(looseView.get());
  loose->performBeCatchedByWeapon(nullptr);
  EXPECT_EQ(looseView->count(ItemChangedBeCatched), 1);
  EXPECT_TRUE(loose->isReady());
  EXPECT_TRUE(loose->getVisible());
  loose->removeObserver(looseView.get());
}

} // namespace
} // namespace ozz
