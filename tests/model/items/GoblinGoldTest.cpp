/*
 * Runs a GoblinGold without a level and checks that its value drains with time only while it is
 * free, and that the goblin's skeleton changes once the gold is caught.
 */
#include "model/items/GoblinGold.h"
#include "base/AutoreleasePool.h"
#include "base/RefPtr.h"

#include <gtest/gtest.h>

namespace ozz {
namespace {

// The cases cover a plain drain, a fractional rate, a drain that would pass zero and a caught
// piece. The third would reach 5 - 10 = -5 but must stop at 0.
TEST(GoblinGoldTest, ValueDrainsWhileFreeNeverBelowZero) {
  struct Case {
    float start;
    float perSecond;
    float seconds;
    ItemState state;
    float expected;
  } cases[] = {
      {100.0f, 1.0f, 10.0f, ItemStateNormal, 90.0f},
      {100.0f, 2.5f, 4.0f, ItemStateNormal, 90.0f},
      {5.0f, 1.0f, 10.0f, ItemStateNormal, 0.0f},
      // On the hook it keeps what it has.
      {100.0f, 1.0f, 10.0f, ItemStateCatched, 100.0f},
  };
  // A quarter of a second is exact in binary, so the summed time carries no rounding error.
  const float dt = 0.25f;
  for (const Case& c : cases) {
    eng::RefPtr<GoblinGold> gold(GoblinGold::create());
    gold->setGoldValue(c.start);
    gold->setValueLostPerSecond(c.perSecond);
    gold->setItemState(c.state);
    // Ending half a frame early keeps the count exact: 4 s gives 16 updates, and 16 * 0.25 * 2.5
    // takes 10 from 100.
    for (float t = 0.0f; t < c.seconds - dt / 2; t += dt) {
      gold->update(dt);
    }
    EXPECT_NEAR(gold->getGoldValue(), c.expected, 1e-3f) << c.start << " " << c.perSecond;
    EXPECT_GE(gold->getGoldValue(), 0.0f);
  }
  eng::AutoreleasePool::getInstance()->clear();
}

TEST(GoblinGoldTest, GoblinLookFollowsTheGold) {
  eng::RefPtr<GoblinGold> gold(GoblinGold::create());
  EXPECT_EQ(gold->getAnimationState(), ItemAnimationIdle);
  EXPECT_EQ(gold->getAnimationType(), ItemAnimationTypeNone);
  EXPECT_TRUE(gold->getHaveGoblin());
  EXPECT_FLOAT_EQ(gold->getTimeBeforeCutWire(), 4.0f);
  EXPECT_FLOAT_EQ(gold->getSpineScale(), 0.3f);
  EXPECT_EQ(gold->getSpineState(), "animation");
  EXPECT_EQ(gold->getSoundCollision(), "sounds/small_value_gold.ogg");
  // The skeleton files are chosen from the item state, so the same object is asked again after
  // each change of state.
  gold->setItemState(ItemStateNormal);
  EXPECT_EQ(gold->getSpinePathOfJson(), "spine/goblin/goblin_full.json");
  EXPECT_EQ(gold->getSpinePathOfAtlas(), "spine/goblin/goblin_full.atlas");
  gold->setItemState(ItemStateCatched);
  EXPECT_EQ(gold->getSpinePathOfJson(), "spine/goblin/goblin_catday.json");
  EXPECT_EQ(gold->getSpinePathOfAtlas(), "spine/goblin/goblin_catday.atlas");
  eng::AutoreleasePool::getInstance()->clear();
}

} // namespace
} // namespace ozz
