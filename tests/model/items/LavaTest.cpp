/*
 * Runs items through a real level that holds one lava pool and measures how long each lasts there.
 * The fixture builds level, lava and a recording observer; burnTime adds an item and steps the
 * level until the item is gone or time runs out. A table of cases then compares that time, and the
 * smoke effects recorded, with what is expected. One lava serves all rows, so each row sets its
 * own loss rate.
 */
#include "model/items/Lava.h"
#include "RecordingLevelObserver.h"
#include "base/AutoreleasePool.h"
#include "base/RefPtr.h"
#include "model/Level.h"
#include "model/items/AlarmClock.h"
#include "model/items/Chicken.h"
#include "model/items/Mouse.h"
#include "model/items/SmallGold.h"
#include "model/items/Volcano.h"

#include <gtest/gtest.h>

#include <functional>

namespace ozz {
namespace {

class LavaTest : public ::testing::Test {
protected:
  void SetUp() override {
    level = Level::create();
    lava = Lava::create();
    lava->setSize(eng::Size(1600.0f, 200.0f));
    lava->setPointOnMapXY(640.0f, 100.0f);
    level->addItemObject(lava.get());
    effects = fakes::RecordingLevelObserver::create(level.get());
    level->registerObserver(effects.get());
  }
  void TearDown() override {
    level->removeObserver(effects.get());
    level.reset();
    eng::AutoreleasePool::getInstance()->clear();
  }
  // Seconds until the item is burnt, or -1 when it survives the time given.
  float burnTime(BaseItem* item, float seconds, float dt) {
    // The level is asked about the item by pointer after it may have been dropped, so callers keep
    // their own RefPtr to it.
    level->addItemObject(item);
    float t = 0.0f;
    while (t < seconds) {
      level->update(dt);
      t += dt;
      if (!level->containsItem(item)) {
        return t;
      }
    }
    return -1.0f;
  }
  eng::RefPtr<Level> level;
  eng::RefPtr<Lava> lava;
  eng::RefPtr<fakes::RecordingLevelObserver> effects;
};

TEST_F(LavaTest, BurnsWhatLiesInItAfterItsLifePoints) {
  struct Case {
    const char* name;
    std::function<BaseItem*()> make;
    eng::Vec2 at;
    float lifePoints;
    float lostPerSecond;
    // Burn time is life points divided by loss per second: 10 points at 4 per second give 2.5
    // seconds.
    float expected; // -1: never burns
  } cases[] = {
      {"gold", [] { return SmallGold::create(); }, {300, 100}, 10.0f, 1.0f, 10.0f},
      {"quicker", [] { return SmallGold::create(); }, {300, 100}, 10.0f, 4.0f, 2.5f},
      {"mouse", [] { return Mouse::create(); }, {1000, 50}, 3.0f, 1.0f, 3.0f},
      {"above", [] { return SmallGold::create(); }, {300, 250}, 10.0f, 1.0f, -1.0f},
      {"clock", [] { return AlarmClock::create(); }, {300, 100}, 10.0f, 1.0f, -1.0f},
      {"chicken", [] { return Chicken::create(); }, {300, 100}, 10.0f, 1.0f, -1.0f},
      {"volcano",
       [] {
         Volcano* v = Volcano::create();
         v->setProductTypes({});
         return v;
       },
       {300, 100},
       10.0f,
       1.0f,
       -1.0f},
  };
  const float dt = 1.0f / 60.0f;
  for (const Case& c : cases) {
    eng::RefPtr<BaseItem> item(c.make());
    item->setPointOnMap(c.at);
    item->setLifePoint(c.lifePoints);
    lava->setValueLostPerSecond(c.lostPerSecond);
    const int smokeBefore = effects->count(LevelEffect::LavaSmoke);
    float t = burnTime(item.get(), 20.0f, dt);
    if (c.expected < 0.0f) {
      EXPECT_LT(t, 0.0f) << c.name;
      EXPECT_EQ(effects->count(LevelEffect::LavaSmoke), smokeBefore) << c.name;
      // A survivor would otherwise stay in the level while the later rows run.
      level->removeItemObject(item.get());
    } else {
      // Time advances in whole steps and as a rounded float sum, so two steps of 1/60 second,
      // about 0.033, are allowed either way.
      EXPECT_NEAR(t, c.expected, 2 * dt) << c.name;
      EXPECT_EQ(effects->count(LevelEffect::LavaSmoke), smokeBefore + 1) << c.name;
      EXPECT_EQ(effects->effectPoints.back(), c.at) << c.name;
    }
  }
  EXPECT_TRUE(level->containsItem(lava.get()));
}

TEST_F(LavaTest, ABackgroundCoverBurnsNothing) {
  lava->setIsBackgroundCover(true);
  eng::RefPtr<SmallGold> gold(SmallGold::create());
  gold->setPointOnMapXY(300.0f, 100.0f);
  EXPECT_LT(burnTime(gold.get(), 20.0f, 0.1f), 0.0f);
  // This test sets no life points, so 10 is the value the gold was created with, untouched after
  // 20 seconds.
  EXPECT_FLOAT_EQ(gold->getLifePoint(), 10.0f);
}

} // namespace
} // namespace ozz
