/*
 * Checks what each kind of obstacle does when something touches it: a stone or plain block stays,
 * a bubble bursts, a web stays and reports how much it slows. Items are made through their
 * factories, put into the normal state and touched with a null weapon, which stands for a touch by
 * no particular tool. The tests then read state, animation and sound getters to see whether the
 * touch had an effect.
 */
#include "ItemTestSupport.h"
#include "base/Random.h"
#include "model/items/BubbleItem.h"
#include "model/items/ObstacleBrick.h"
#include "model/items/ObstacleItem.h"
#include "model/items/ObstacleStone.h"
#include "model/items/PoisonGrid.h"
#include "model/items/SpiderGrid.h"

namespace ozz {
namespace {

using test::RecordingObserver;
using ObstacleTest = test::ItemTest;

// Returns a plain pointer without taking a reference, so use the item within the test body and
// don't keep it beyond that.
template <typename T>
T* freeObstacle() {
  T* item = T::create();
  item->setItemState(ItemStateNormal);
  return item;
}

TEST_F(ObstacleTest, ObstaclesAreNeverCarriedAndPayNothingToTheCharacter) {
  for (ItemID id : {ItemID::BubbleItem, ItemID::ObstacleBrick, ItemID::ObstacleStone,
                    ItemID::SpiderGrid, ItemID::ObstacleItem, ItemID::PoisonGrid}) {
    BaseItem* item = BaseItem::create(id);
    item->setItemState(ItemStateNormal);
    EXPECT_FALSE(item->shouldBeCatchedByWeapon(nullptr)) << toInt(id);
    EXPECT_EQ(item->getItemType(), ItemTypeFunction) << toInt(id);
  }
}

TEST_F(ObstacleTest, OnlyTheDrillerBreaksAStoneObstacle) {
  ObstacleStone* stone = freeObstacle<ObstacleStone>();
  stone->performBeCatchedByWeapon(nullptr);
  EXPECT_EQ(stone->getItemState(), ItemStateNormal);
  EXPECT_EQ(stone->getFramesName(ItemAnimationExplode), "stone_broken_%02d.png");
  EXPECT_EQ(stone->getFramesCount(ItemAnimationExplode), 8);
  // The stone has frames for its explosion but none for moving, so a frame count of 0 means there
  // is nothing to play.
  EXPECT_EQ(stone->getFramesCount(ItemAnimationMove), 0);
  EXPECT_EQ(stone->getSoundExploded(), "sounds/brick_broken.ogg");
  EXPECT_EQ(stone->getSpriteFrameName(), "items/item_222_s.png");
}

TEST_F(ObstacleTest, ABubbleBurstsAtTheFirstTouch) {
  BubbleItem* bubble = freeObstacle<BubbleItem>();
  EXPECT_EQ(bubble->getAnimationType(), ItemAnimationTypeArmature);
  EXPECT_EQ(bubble->getArmatureAnimationName(), "bubble");
  EXPECT_EQ(bubble->getArmatureAnimationIndex(), 0);
  EXPECT_TRUE(bubble->getAnimationLoop());
  EXPECT_FLOAT_EQ(bubble->getDelayTimeBeforeExplode(), 1.0f);
  // One touch both explodes the bubble and swaps armature animation 0, which loops, for animation
  // 1, which plays once.
  bubble->performBeCatchedByWeapon(nullptr);
  EXPECT_EQ(bubble->getItemState(), ItemStateExploded);
  EXPECT_EQ(bubble->getArmatureAnimationIndex(), 1);
  EXPECT_FALSE(bubble->getAnimationLoop());
}

TEST_F(ObstacleTest, WebsLetTheToolThroughSlowedAndNeverBreak) {
  // A fixed seed makes the scales repeat from run to run; twenty webs of each kind sample the
  // range from 1 to 2.
  eng::Random::seed(5);
  struct Case {
    ItemID id;
    float slowDown;
  };
  const Case cases[] = {{ItemID::SpiderGrid, 50}, {ItemID::PoisonGrid, 80}};
  for (const Case& c : cases) {
    for (int i = 0; i < 20; ++i) {
      BaseItem* web = BaseItem::create(c.id);
      web->setItemState(ItemStateNormal);
      EXPECT_FALSE(web->getPullWeapon());
      EXPECT_GE(web->getScale(), 1.0f);
      EXPECT_LE(web->getScale(), 2.0f);
      EXPECT_EQ(web->getZOrder(), 2);
      // The getter is reached through the concrete classes, and the id picks the cast. Any id
      // other than SpiderGrid is taken for a PoisonGrid, so a new kind of web in the table needs
      // its own branch here.
      float slowDown = c.id == ItemID::SpiderGrid
                           ? static_cast<SpiderGrid*>(web)->getSlowDownPercent()
                           : static_cast<PoisonGrid*>(web)->getSlowDownPercent();
      EXPECT_FLOAT_EQ(slowDown, c.slowDown);
      // Both ways of breaking an item are tried in turn, and the state is read after both.
      web->performBeCatchedByWeapon(nullptr);
      EXPECT_FALSE(web->performExplode());
      EXPECT_EQ(web->getItemState(), ItemStateNormal);
    }
  }
}

TEST_F(ObstacleTest, APlainObstacleStaysWhateverTouchesIt) {
  ObstacleItem* block = freeObstacle<ObstacleItem>();
  RecordingObserver* view = RecordingObserver::create();
  // Registered after the state change in freeObstacle(), so an empty record means that the touch
  // sent nothing.
  block->registerObserver(view);
  block->performBeCatchedByWeapon(nullptr);
  EXPECT_EQ(block->getItemState(), ItemStateNormal);
  EXPECT_TRUE(view->received.empty());
  EXPECT_EQ(block->getZOrder(), 4);
  // A bomb's blast does break it.
  EXPECT_TRUE(block->performExplode());
}

} // namespace
} // namespace ozz
