/*
 * Pins down the fixed looks, sounds and delays of special items, then their individual animations
 * and refusals. The shared checks run once per table row: a row carries a factory and the expected
 * answers, and the parameterized test builds the item and compares getter by getter. Behaviour
 * that belongs to one or two items has its own plain test, which empties the autorelease pool
 * itself because it has no fixture to do so.
 */
#include "base/AutoreleasePool.h"
#include "base/RefPtr.h"
#include "base/ScreenMetrics.h"
#include "model/items/AlarmClock.h"
#include "model/items/Bomb.h"
#include "model/items/ChangeItem.h"
#include "model/items/HideObstacleItem.h"
#include "model/items/Lava.h"
#include "model/items/Mound.h"

#include <gtest/gtest.h>

#include <functional>

namespace ozz {
namespace {

struct LookCase {
  const char* name;
  // A factory instead of a finished item: rows are built when the tests are registered, while the
  // item should be created inside the running test. The function type also lets factories of
  // different classes share one column.
  std::function<BaseItem*()> make;
  ItemID id;
  ItemType type;
  int zOrder;
  bool randomRotation;
  const char* picture;
  const char* collisionSound;
  const char* catchSound;
  const char* explodedSound;
  float explodeDelay;
};

class SpecialItemLooks : public ::testing::TestWithParam<LookCase> {
protected:
  void TearDown() override { eng::AutoreleasePool::getInstance()->clear(); }
};

TEST_P(SpecialItemLooks, ConstantsAndHooks) {
  const LookCase& c = GetParam();
  eng::RefPtr<BaseItem> item(c.make());
  // Ends the test if the factory gave nothing, since each line below uses the item.
  ASSERT_TRUE(item);
  EXPECT_EQ(item->getID(), c.id);
  EXPECT_EQ(item->getItemType(), c.type);
  EXPECT_EQ(item->getZOrder(), c.zOrder);
  EXPECT_EQ(item->getRandomRotation(), c.randomRotation);
  // Not a column of the table, so a row for an animal would fail here.
  EXPECT_FALSE(item->getIsAnimal());
  EXPECT_EQ(item->getSpriteFrameName(), c.picture);
  EXPECT_EQ(item->getSoundCollision(), c.collisionSound);
  EXPECT_EQ(item->getSoundCatched(), c.catchSound);
  EXPECT_EQ(item->getSoundExploded(), c.explodedSound);
  EXPECT_FLOAT_EQ(item->getDelayTimeBeforeExplode(), c.explodeDelay);
}

// Used as a sound in the rows below. The first argument of INSTANTIATE_TEST_SUITE_P is also
// spelled Items, but there it is just the prefix of the test names.
constexpr const char* Items = "sounds/collision_items.ogg";
constexpr const char* Exploded = "sounds/exploded.ogg";

// The closing lambda names each test after its row, as in
// "Items/SpecialItemLooks.ConstantsAndHooks/Bomb". Names must therefore be unique and hold only
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Items, SpecialItemLooks,
    ::testing::Values(
        LookCase{"Bomb", [] { return Bomb::create(); }, ItemID::Bomb, ItemTypeFunction, 3, true,
                 "items/item_200_s.png", Items, "", Exploded, 0.7f},
        LookCase{"HideObstacleItem", [] { return HideObstacleItem::create(); },
                 ItemID::HideObstacleItem, ItemTypeValue, 3, true, "items/item_217_s.png", Items,
                 "", "sounds/catched_hide_item.ogg", 0.0f},
        LookCase{"ChangeItem", [] { return ChangeItem::create(); }, ItemID::ChangeItem,
                 ItemTypeValue, 3, true, "items/item_219_s.png", Items, "",
                 "sounds/catched_change_item.mp3", 0.0f},
        LookCase{"AlarmClock", [] { return AlarmClock::create(); }, ItemID::AlarmClock,
                 ItemTypeValue, 3, false, "items/item_303_s.png", "sounds/catched_alarm_clock.ogg",
                 "", Exploded, 0.0f},
        LookCase{"Lava", [] { return Lava::create(); }, ItemID::Lava, ItemTypeValue, 1, false,
                 "items/item_704.png", Items, "", Exploded, 0.0f},
        LookCase{"Mound", [] { return Mound::create(); }, ItemID::Mound, ItemTypeValue, 3, false,
                 "items/item_705_s.png", Items, "", Exploded, 0.0f}),
    [](const ::testing::TestParamInfo<LookCase>& each) { return each.param.name; });

TEST(SpecialItemLooksTest, ItemsThatNeverExplode) {
  eng::RefPtr<BaseItem> items[] = {AlarmClock::create(), Lava::create()};
  for (const auto& item : items) {
    // Put into the normal state first, so the refusal cannot be blamed on an item that is not yet
    // in play.
    item->setItemState(ItemStateNormal);
    EXPECT_FALSE(item->performExplode()) << toInt(item->getID());
    EXPECT_EQ(item->getItemState(), ItemStateNormal);
    // A refusal must not start the explosion animation either, even though the state stays normal.
    EXPECT_NE(item->getAnimationState(), ItemAnimationExplode);
  }
  // The array still holds its own references here, so the items live until it goes out of scope.
  eng::AutoreleasePool::getInstance()->clear();
}

TEST(SpecialItemLooksTest, BombShowsItsExplosionFramesOnlyWhenExploding) {
  eng::RefPtr<Bomb> bomb(Bomb::create());
  EXPECT_FLOAT_EQ(bomb->getExplodeRadius(), 153.6f);
  EXPECT_EQ(bomb->getFramesCount(ItemAnimationMove), 0);
  bomb->setItemState(ItemStateNormal);
  ASSERT_TRUE(bomb->performExplode());
  // Asks with the bomb's current animation state, so this also proves that performExplode()
  // switched it. Seven frames at 0.1 last 0.7, the same as the bomb's explode delay in the table.
  EXPECT_EQ(bomb->getFramesCount(bomb->getAnimationState()), 7);
  EXPECT_EQ(bomb->getFramesName(bomb->getAnimationState()), "bomno_%02d.png");
  EXPECT_FLOAT_EQ(bomb->getFramesInterval(bomb->getAnimationState()), 0.1f);
  eng::AutoreleasePool::getInstance()->clear();
}

TEST(SpecialItemLooksTest, MoundAppearsOnce) {
  eng::RefPtr<Mound> mound(Mound::create());
  EXPECT_FLOAT_EQ(mound->getAprearingTime(), 1.6f);
  EXPECT_EQ(mound->getAnimationType(), ItemAnimationTypeFrames);
  EXPECT_FALSE(mound->getAnimationLoop());
  // At rest the mound is an animation of one frame with a very long interval, which works as a
  // still picture.
  EXPECT_EQ(mound->getFramesCount(mound->getAnimationState()), 1);
  EXPECT_EQ(mound->getFramesName(mound->getAnimationState()), "brick_normal.png");
  EXPECT_FLOAT_EQ(mound->getFramesInterval(mound->getAnimationState()), 100.0f);
  mound->appear();
  EXPECT_EQ(mound->getAnimationState(), ItemAnimationAppear);
  // Eight frames at 0.2 take 1.6, which equals the appearing time checked above; change one and
  // the other has to follow.
  EXPECT_EQ(mound->getFramesCount(ItemAnimationAppear), 8);
  EXPECT_EQ(mound->getFramesName(ItemAnimationAppear), "brick_broken_%02d.png");
  EXPECT_FLOAT_EQ(mound->getFramesInterval(ItemAnimationAppear), 0.2f);
  eng::AutoreleasePool::getInstance()->clear();
}

TEST(SpecialItemLooksTest, LavaCoversTheFloor) {
  eng::RefPtr<Lava> lava(Lava::create());
  EXPECT_FLOAT_EQ(lava->getSize().width, 1600.0f);
  // The height is a share of the visible screen, so the expected value is worked out at run time.
  // A visible height of 768 would give about 227.
  EXPECT_FLOAT_EQ(lava->getSize().height, 0.2955729f * eng::ScreenMetrics::getVisibleSize().height);
  EXPECT_FLOAT_EQ(lava->getValueLostPerSecond(), 1.0f);
  EXPECT_FALSE(lava->getIsBackgroundCover());
  lava->setItemState(ItemStateNormal);
  // Checked in the normal state, so the refusal comes from the lava itself and not from its being
  // out of play.
  EXPECT_FALSE(lava->shouldBeCatchedByWeapon(nullptr));
  eng::AutoreleasePool::getInstance()->clear();
}

} // namespace
} // namespace ozz
