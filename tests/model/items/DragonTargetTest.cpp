/*
 * Checks a DragonTarget alone and next to its Dragon in a Level. A touch is announced and, in a
 * level with a dragon, costs that dragon one life point, while the target keeps its normal state
 * and can be hit again. The last test turns to a digging tool and an explosion, which must leave
 * both boss and target in place.
 */
#include "model/items/DragonTarget.h"
#include "RecordingItemObserver.h"
#include "RecordingLevelObserver.h"
#include "base/AutoreleasePool.h"
#include "base/RefPtr.h"
#include "model/Level.h"
#include "model/SmallDigTool.h"
#include "model/items/Dragon.h"

#include <gtest/gtest.h>

namespace ozz {
namespace {

// Produce, move and idle all loop movement 1. Sleep, appear and explode have a movement of their
// own that plays once.
TEST(DragonTargetTest, TargetArmatureFollowsItsAnimationState) {
  struct Case {
    ItemAnimationState state;
    int movement;
    bool loop;
  } cases[] = {
      {ItemAnimationSleep, 2, false},  {ItemAnimationAppear, 0, false},
      {ItemAnimationProduce, 1, true}, {ItemAnimationExplode, 3, false},
      {ItemAnimationMove, 1, true},    {ItemAnimationIdle, 1, true},
  };
  eng::RefPtr<DragonTarget> target(DragonTarget::create());
  EXPECT_EQ(target->getAnimationType(), ItemAnimationTypeArmature);
  EXPECT_EQ(target->getArmatureAnimationName(), "target_rong");
  EXPECT_EQ(target->getZOrder(), 6);
  EXPECT_FALSE(target->getIsAnimal());
  EXPECT_FALSE(target->getRandomRotation());
  EXPECT_EQ(target->getSpriteFrameName(), "items/item_608.png");
  for (const Case& c : cases) {
    target->performAnimate(c.state);
    EXPECT_EQ(target->getArmatureAnimationIndex(), c.movement) << c.state;
    EXPECT_EQ(target->getAnimationLoop(), c.loop) << c.state;
  }
}

TEST(DragonTargetTest, ATouchedTargetStaysInPlay) {
  eng::RefPtr<DragonTarget> target(DragonTarget::create());
  target->setItemState(ItemStateNormal);
  eng::RefPtr<fakes::RecordingItemObserver> view(fakes::RecordingItemObserver::create());
  target->registerObserver(view.get());
  target->performBeCatchedByWeapon(nullptr);
  EXPECT_EQ(target->getItemState(), ItemStateNormal);
  // The touch is still reported to observers even though the state does not change, so a view can
  // react to it.
  EXPECT_EQ(view->count(ItemChangedBeCatched), 1);
  target->removeObserver(view.get());
}

TEST(DragonTargetTest, EachHitCostsTheDragonALifeAndTheTargetsStayInTheLevel) {
  eng::RefPtr<Level> level(Level::create());
  eng::RefPtr<Dragon> dragon(Dragon::create());
  dragon->setPointOnMapXY(640.0f, 100.0f);
  // Three points for three hits, so the last hit brings the dragon to exactly 0 and the level is
  // checked in that state too.
  dragon->setLifePoint(3.0f);
  level->addItemObject(dragon.get());
  eng::RefPtr<DragonTarget> targets[3];
  for (int i = 0; i < 3; ++i) {
    targets[i] = DragonTarget::create();
    targets[i]->setPointOnMapXY(500.0f + 100.0f * static_cast<float>(i), 200.0f);
    level->addItemObject(targets[i].get());
  }
  eng::RefPtr<fakes::RecordingLevelObserver> effects(
      fakes::RecordingLevelObserver::create(level.get()));
  level->registerObserver(effects.get());

  for (int hit = 1; hit <= 3; ++hit) {
    // The remainder keeps the index inside the array and visits the targets in the order 1, 2, 0,
    // so each is hit once.
    DragonTarget* target = targets[hit % 3].get();
    target->performBeCatchedByWeapon(nullptr);
    EXPECT_FLOAT_EQ(dragon->getLifePoint(), 3.0f - static_cast<float>(hit));
    EXPECT_EQ(target->getItemState(), ItemStateNormal);
  }
  EXPECT_EQ(effects->count(LevelEffect::AttackDragon), 3);
  // The dragon and its three targets are still there, even with no life points left.
  EXPECT_EQ(level->getItemCount(), 4u);
  level->removeObserver(effects.get());
  eng::AutoreleasePool::getInstance()->clear();
}

// Neither the tool nor a bomb can take the boss or its targets out of the level.
TEST(DragonTargetTest, TheBossAndItsTargetsSurviveToolsAndBombs) {
  eng::RefPtr<Level> level(Level::create());
  eng::RefPtr<Dragon> dragon(Dragon::create());
  dragon->setPointOnMapXY(640.0f, 100.0f);
  // The test sets no item state itself, so the checks for ItemStateNormal below rely on the level
  // having put its items in play.
  level->addItemObject(dragon.get());
  eng::RefPtr<DragonTarget> target(DragonTarget::create());
  target->setPointOnMapXY(660.0f, 150.0f);
  level->addItemObject(target.get());
  eng::RefPtr<SmallDigTool> tool(SmallDigTool::create());
  // The tool is shooting when it meets the dragon, so the collision is tried with a tool in action
  // and not one at rest.
  tool->setNowState(WeaponState::Shooting);
  level->collisionOccurred(dragon.get(), tool.get());
  // Both items are close to the centre of the blast: the dragon about 22 points away and the
  // target about 32, against a reach of 153.6.
  level->explodeItems(eng::Vec2(650.0f, 120.0f), 153.6f);
  EXPECT_EQ(dragon->getItemState(), ItemStateNormal);
  EXPECT_EQ(target->getItemState(), ItemStateNormal);
  EXPECT_TRUE(level->containsItem(dragon.get()));
  EXPECT_TRUE(level->containsItem(target.get()));
  eng::AutoreleasePool::getInstance()->clear();
}

} // namespace
} // namespace ozz
