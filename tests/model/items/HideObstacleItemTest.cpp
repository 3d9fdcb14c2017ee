/*
 * Catches a HideObstacleItem in a level and checks that it hides the obstacle, leaves other items
 * visible and starts the level's stopwatch.
 */
#include "model/items/HideObstacleItem.h"
#include "base/AutoreleasePool.h"
#include "base/RefPtr.h"
#include "model/Level.h"
#include "model/items/ObstacleBrick.h"
#include "model/items/SmallGold.h"

#include <gtest/gtest.h>

namespace ozz {
namespace {

TEST(HideObstacleItemTest, HideItemHidesTheObstaclesForThirtySeconds) {
  eng::RefPtr<Level> level(Level::create());
  eng::RefPtr<HideObstacleItem> hider(HideObstacleItem::create());
  eng::RefPtr<ObstacleBrick> brick(ObstacleBrick::create());
  eng::RefPtr<SmallGold> gold(SmallGold::create());
  level->addItemObject(hider.get());
  level->addItemObject(brick.get());
  // The gold is no obstacle, so it shows that the effect is limited to obstacles and does not hide
  // the whole level.
  level->addItemObject(gold.get());
  hider->performBeCatchedByWeapon(nullptr);
  // The hider is used up by the catch: it ends exploded, not caught.
  EXPECT_EQ(hider->getItemState(), ItemStateExploded);
  EXPECT_FALSE(brick->getVisible());
  EXPECT_TRUE(gold->getVisible());
  EXPECT_FLOAT_EQ(level->getHideObstacleItemsStopWatchTime(), 30.0f);
  eng::AutoreleasePool::getInstance()->clear();
}

} // namespace
} // namespace ozz
