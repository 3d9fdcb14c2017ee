/*
 * Plays out what happens when tools, blasts or bare touches meet bombs, effect items, bricks,
 * stones and webs inside a level. A test places items on the map, then either reports a contact
 * through the level's collisionOccurred() or touches the item directly, and reads back item
 * states, level contents and effects. The two routes differ, since a contact reported to the level
 * can also take the item off the map. A placed item may be freed when it leaves the level, so
 * tests that look at it afterwards hold a counted reference, usually named watch.
 */
#include "ItemTestSupport.h"
#include "base/RefPtr.h"
#include "model/DrillerTool.h"
#include "model/Level.h"
#include "model/SmallDigTool.h"
#include "model/items/BigGold.h"
#include "model/items/BigStone.h"
#include "model/items/Bomb.h"
#include "model/items/ChangeItem.h"
#include "model/items/Diamond.h"
#include "model/items/HideObstacleItem.h"
#include "model/items/Mouse.h"
#include "model/items/ObstacleBrick.h"
#include "model/items/ObstacleItem.h"
#include "model/items/ObstacleStone.h"
#include "model/items/SmallGold.h"
#include "model/items/SmallStone.h"

namespace ozz {
namespace {

using test::RecordingObserver;

// A level of the test's own, with a small tool and a driller to touch things.
class SpecialItemsTest : public test::ItemTest {
protected:
  void SetUp() override {
    // The base fixture is set up first and, in TearDown(), torn down last, after the level and
    // tools are released.
    ItemTest::SetUp();
    level = Level::create();
    smallTool = SmallDigTool::create();
    driller = DrillerTool::create();
    // Touches count while a tool runs out empty.
    smallTool->setNowState(WeaponState::Shooting);
    driller->setNowState(WeaponState::Shooting);
  }
  void TearDown() override {
    level.reset();
    smallTool.reset();
    driller.reset();
    ItemTest::TearDown();
  }

  // Puts the item on the map and leaves the level as its only holder.
  template <typename T>
  T* place(T* item, float x, float y) {
    // Clearing the pool drops the reference left from creation, and the returned pointer is good
    // only while the level keeps the item. The clear hits everything else in the pool too, so
    // create observers and loose items after the last place() call, or hold them in a RefPtr.
    item->setPointOnMapXY(x, y);
    level->addItemObject(item);
    eng::AutoreleasePool::getInstance()->clear();
    return item;
  }

  eng::RefPtr<Level> level;
  eng::RefPtr<BaseWeapon> smallTool;
  eng::RefPtr<BaseWeapon> driller;
};

TEST_F(SpecialItemsTest, ABombHeldOnlyByItsLevelSurvivesItsOwnExplosion) {
  // Under the sanitizer a bomb freed while it still works shows up here.
  Bomb* bomb = place(Bomb::create(), 500, 300);
  // The neighbours stand 50 and 20 away from the first bomb, well inside its blast radius of
  // 153.6, so one touch has to clear all three items. The second bomb's blast also covers the
  // first bomb's spot.
  place(Bomb::create(), 550, 300);
  place(Mouse::create(), 520, 300);
  // No reference is held here on purpose, because one would keep the bomb alive and defeat the
  // test. Don't use the pointer after this call.
  bomb->performBeCatchedByWeapon(smallTool.get());
  EXPECT_EQ(level->getItemCount(), 0u);
}

TEST_F(SpecialItemsTest, ABombActsOnceAndOnlyInALevel) {
  Bomb* loose = Bomb::create();
  loose->setItemState(ItemStateNormal);
  RecordingObserver* view = RecordingObserver::create();
  loose->registerObserver(view);
  // With no level around it the bomb has nothing to act on, so it neither changes state nor
  // notifies its observer.
  loose->performBeCatchedByWeapon(smallTool.get());
  EXPECT_EQ(loose->getItemState(), ItemStateNormal);
  EXPECT_TRUE(view->received.empty());

  // place() empties the pool, which was holding the loose bomb and its observer; neither is used
  // from here on.
  Bomb* bomb = place(Bomb::create(), 500, 300);
  // Keeps the bomb alive after the level lets go of it, so the second touch below reaches a live
  // object.
  eng::RefPtr<Bomb> watch(bomb);
  level->collisionOccurred(bomb, smallTool.get());
  // Placed after the blast and only 10 away from the bomb. A second blast would reach it, so its
  // normal state shows there was none.
  BaseItem* later = place(BigGold::create(), 510, 300);
  // A second contact of the same shot: the bomb is already gone.
  bomb->performBeCatchedByWeapon(smallTool.get());
  EXPECT_EQ(later->getItemState(), ItemStateNormal);
}

TEST_F(SpecialItemsTest, TheHideObstacleItemHidesTheObstaclesForItsTime) {
  // Caught by the tool, or touched with no tool as a blast does.
  for (bool byTool : {true, false}) {
    SCOPED_TRACE(byTool ? "by the tool" : "without a tool");
    // A fresh level for each pass, so the stopwatch and hidden items of the first pass cannot
    // satisfy the second.
    level = Level::create();
    auto* hide = place(HideObstacleItem::create(), 100, 100);
    BaseItem* stone = place(BigStone::create(), 300, 300);
    BaseItem* brick = place(ObstacleBrick::create(), 400, 300);
    BaseItem* gold = place(BigGold::create(), 500, 300);
    // The contact takes the item out of the level, yet its state is read afterwards.
    eng::RefPtr<BaseItem> watch(hide);
    if (byTool) {
      level->collisionOccurred(hide, smallTool.get());
      EXPECT_FALSE(level->containsItem(hide));
    } else {
      hide->performBeCatchedByWeapon(nullptr);
    }
    EXPECT_EQ(hide->getItemState(), ItemStateExploded);
    // Both routes must start the same full time of 30, whether or not a tool was involved.
    EXPECT_FLOAT_EQ(level->getHideObstacleItemsStopWatchTime(), 30.0f);
    // An ordinary stone is hidden along with the brick, while gold stays in sight.
    EXPECT_FALSE(stone->getVisible());
    EXPECT_FALSE(brick->getVisible());
    EXPECT_TRUE(gold->getVisible());
  }
}

TEST_F(SpecialItemsTest, TheChangeItemTurnsStonesToGoldAndSmallGoldToStone) {
  // Caught by the tool, or touched with no tool as a blast does.
  for (bool byTool : {true, false}) {
    SCOPED_TRACE(byTool ? "by the tool" : "without a tool");
    level = Level::create();
    auto* change = place(ChangeItem::create(), 100, 100);
    eng::RefPtr<BaseItem> watch(change);
    // The stone is replaced during the change, so it is held to keep its address valid for the
    // containsItem() question. The other placed items are not looked at through their old
    // pointers.
    eng::RefPtr<BaseItem> stone(place(BigStone::create(), 10, 10));
    place(SmallStone::create(), 20, 20);
    place(SmallGold::create(), 30, 30);
    place(Diamond::create(), 40, 40);
    if (byTool) {
      level->collisionOccurred(change, smallTool.get());
    } else {
      change->performBeCatchedByWeapon(nullptr);
    }
    EXPECT_EQ(change->getItemState(), ItemStateExploded);
    // Only the level's own contact takes the spent item off the map at once.
    EXPECT_EQ(level->containsItem(change), !byTool);
    EXPECT_FALSE(level->containsItem(stone.get()));
    std::vector<BaseItem*> items;
    for (BaseItem* item : level->getItemList()) {
      // The change item is still in the list when no tool was used. Leaving it out lets one
      // expected list serve both passes.
      if (item != change) {
        items.push_back(item);
      }
    }
    std::vector<ItemID> ids;
    for (BaseItem* item : items) {
      ids.push_back(item->getID());
    }
    // What is left stays in its place; the new items follow, where the old ones were.
    ASSERT_EQ(ids, (std::vector<ItemID>{ItemID::Diamond, ItemID::BigGold, ItemID::BigGold,
                                        ItemID::SmallStone}));
    // Index 1 is the gold made from the big stone at (10, 10), and index 3 is the stone made from
    // the small gold at (30, 30). The assertion above has fixed the length, so these indexes
    // exist.
    EXPECT_EQ(items[1]->getPointOnMap(), eng::Vec2(10, 10));
    EXPECT_EQ(items[3]->getPointOnMap(), eng::Vec2(30, 30));
    EXPECT_EQ(items[1]->getAppliedEffect(), ItemEffectSmoke);
    EXPECT_EQ(level->getAppliedEffect(), LevelEffect::Change);
  }

  // A level with nothing to change still shows the change.
  level = Level::create();
  place(Diamond::create(), 40, 40);
  // Called directly, without a change item, to show that the effect does not depend on finding
  // something to swap.
  level->changeItems();
  EXPECT_EQ(level->getAppliedEffect(), LevelEffect::Change);
  EXPECT_EQ(level->getItemCount(), 1u);
}

TEST_F(SpecialItemsTest, TouchesOutsideALevelChangeNothingOnEffectItems) {
  // The casts give both entries one type, which the braced list needs to work in a range loop.
  // Neither item is placed, so they have no level to act on.
  for (BaseItem* item : {static_cast<BaseItem*>(HideObstacleItem::create()),
                         static_cast<BaseItem*>(ChangeItem::create())}) {
    item->setItemState(ItemStateNormal);
    item->performBeCatchedByWeapon(smallTool.get());
    EXPECT_EQ(item->getItemState(), ItemStateNormal);
  }
}

TEST_F(SpecialItemsTest, ABrickCracksAtTheFirstTouchAndBreaksAtTheSecond) {
  ObstacleBrick* brick = place(ObstacleBrick::create(), 300, 300);
  // The second contact removes the brick from the level, and its status is still read after that.
  eng::RefPtr<ObstacleBrick> watch(brick);
  RecordingObserver* view = RecordingObserver::create();
  brick->registerObserver(view);

  level->collisionOccurred(brick, smallTool.get());
  EXPECT_EQ(brick->getStatus(), ItemBrickCracked);
  EXPECT_EQ(brick->getSpriteFrameName(), "brick_beforebroken.png");
  // Cracking reports a new picture and nothing more. The observer joined after place(), so changes
  // made while placing are not in the record.
  EXPECT_EQ(view->received, (std::vector<int>{ItemChangedSprite}));
  EXPECT_TRUE(level->containsItem(brick));

  // The same contact as before has a different result, because the brick remembers that it is
  // cracked.
  level->collisionOccurred(brick, smallTool.get());
  EXPECT_EQ(brick->getStatus(), ItemBrickBroken);
  EXPECT_EQ(brick->getItemState(), ItemStateExploded);
  EXPECT_FALSE(level->containsItem(brick));
}

// Outside a level, with no tool (as a blast touches it), a brick cracks and breaks
// the same way, and says so to its view.
TEST_F(SpecialItemsTest, ALooseBrickCracksAndBreaksWithoutATool) {
  ObstacleBrick* brick = ObstacleBrick::create();
  brick->setItemState(ItemStateNormal);
  RecordingObserver* view = RecordingObserver::create();
  brick->registerObserver(view);
  EXPECT_EQ(brick->getStatus(), ItemBrickNormal);
  EXPECT_EQ(brick->getSpriteFrameName(), "items/item_221.png");
  EXPECT_EQ(brick->getZOrder(), 4);
  EXPECT_EQ(brick->getAnimationType(), ItemAnimationTypeFrames);
  EXPECT_FLOAT_EQ(brick->getDelayTimeBeforeExplode(), 0.8f);
  EXPECT_EQ(brick->getSoundExploded(), "sounds/brick_broken.ogg");
  EXPECT_EQ(brick->getFramesName(ItemAnimationExplode), "brick_broken_%02d.png");
  EXPECT_EQ(brick->getFramesCount(ItemAnimationExplode), 8);
  EXPECT_FLOAT_EQ(brick->getFramesInterval(ItemAnimationExplode), 0.1f);

  // A null weapon counts as a touch: the first one cracks the brick but leaves it in the normal
  // state.
  brick->performBeCatchedByWeapon(nullptr);
  EXPECT_EQ(brick->getStatus(), ItemBrickCracked);
  EXPECT_EQ(brick->getItemState(), ItemStateNormal);
  EXPECT_EQ(brick->getSpriteFrameName(), "brick_beforebroken.png");
  EXPECT_EQ(view->received, (std::vector<int>{ItemChangedSprite}));

  brick->performBeCatchedByWeapon(nullptr);
  EXPECT_EQ(brick->getStatus(), ItemBrickBroken);
  EXPECT_EQ(brick->getItemState(), ItemStateExploded);
  // Breaking sends both flags in a single notification, so the record holds two entries in all:
  // one for the crack and one for the break.
  EXPECT_EQ(view->received.back(), ItemChangedBeExploded | ItemChangedAnimation);

  // Touches after it broke change nothing.
  brick->performBeCatchedByWeapon(nullptr);
  // Still two entries, so the third touch was silent as well as harmless.
  EXPECT_EQ(view->received.size(), 2u);
}

TEST_F(SpecialItemsTest, TheDrillerBreaksBricksObstacleStonesAndStonesAtOnce) {
  for (ItemID kind : {ItemID::ObstacleBrick, ItemID::ObstacleStone, ItemID::BigStone,
                      ItemID::SmallStone, ItemID::BubbleItem}) {
    // The same spot can be used each time, since the item of the previous pass has already left
    // the level.
    BaseItem* item = place(BaseItem::create(kind), 300, 300);
    eng::RefPtr<BaseItem> watch(item);
    // One contact is enough even for a brick, which goes past the cracked stage that the small
    // tool leaves it in.
    level->collisionOccurred(item, driller.get());
    EXPECT_EQ(item->getItemState(), ItemStateExploded) << toInt(item->getID());
    EXPECT_FALSE(level->containsItem(item)) << toInt(item->getID());
  }
}

TEST_F(SpecialItemsTest, TheSmallToolCatchesStonesButNotObstacles) {
  BaseItem* stone = place(BigStone::create(), 300, 300);
  eng::RefPtr<BaseItem> watchStone(stone);
  // The same contact that catches an ordinary stone is repeated below on obstacles, so the
  // difference lies in the item and not in the tool.
  level->collisionOccurred(stone, smallTool.get());
  EXPECT_EQ(stone->getItemState(), ItemStateCatched);

  BaseItem* obstacleStone = place(ObstacleStone::create(), 300, 300);
  BaseItem* plain = place(ObstacleItem::create(), 400, 300);
  for (BaseItem* item : {obstacleStone, plain}) {
    EXPECT_FALSE(item->shouldBeCatchedByWeapon(smallTool.get()));
    // The contact is reported even though the item has just refused to be caught, to show that the
    // level respects the refusal.
    level->collisionOccurred(item, smallTool.get());
    EXPECT_EQ(item->getItemState(), ItemStateNormal);
    EXPECT_TRUE(level->containsItem(item));
  }
}

TEST_F(SpecialItemsTest, WebsStayInTheLevelWhateverTouchesOrBlastsThem) {
  for (ItemID id : {ItemID::SpiderGrid, ItemID::PoisonGrid}) {
    BaseItem* web = place(BaseItem::create(id), 300, 300);
    // The driller is the strongest case to try, since it breaks bricks and stones at one touch.
    level->collisionOccurred(web, driller.get());
    EXPECT_EQ(web->getItemState(), ItemStateNormal);
    EXPECT_FALSE(web->performExplode());
    // The blast is centred on the web itself, so distance cannot be the reason it survives. The
    // level must leave in place an item that refuses to explode.
    level->explodeItems(web->getPointOnMap(), 100);
    EXPECT_TRUE(level->containsItem(web));
  }
}

} // namespace
} // namespace ozz
