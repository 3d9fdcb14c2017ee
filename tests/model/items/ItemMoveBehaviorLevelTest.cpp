/*
 * Runs move behaviours on items that belong to a Level and checks who is still in it afterwards:
 * eaten prey, a stolen gem, a runner past the margin and a body that lands below the screen. The
 * tests place their items first, then attach a behaviour and step it by hand at a fixed frame
 * length. Ownership matters throughout, because place() leaves the level as holder of the item; a
 * test that needs an item after its removal keeps a reference of its own.
 */
#include "ItemTestSupport.h"
#include "base/RefPtr.h"
#include "base/ScreenMetrics.h"
#include "model/Level.h"
#include "model/items/BigGold.h"
#include "model/items/Diamond.h"
#include "model/items/ItemMoveForceBehavior.h"
#include "model/items/ItemMoveOutOfScreenBehavior.h"
#include "model/items/ItemMoveToCatchItemAndRunOutOfScreenBehavior.h"
#include "model/items/ItemMoveToEatItemsBehavior.h"
#include "model/items/ItemMoveVibrateForceBehavior.h"
#include "model/items/Ruby.h"
#include "model/items/SmallGold.h"

namespace ozz {
namespace {

// Behaviours that hand their item, or its prey, back to the level.
class ItemMoveBehaviorLevelTest : public test::ItemTest {
protected:
  // The screen size is fixed before the level is made, so the coordinates in the tests do not
  // depend on the real display.
  void SetUp() override {
    ItemTest::SetUp();
    eng::ScreenMetrics::setVisible({0.0f, 0.0f}, {1280.0f, 768.0f});
    level = Level::create();
  }
  // The level is released before the base fixture cleans up, so its items go first.
  void TearDown() override {
    level.reset();
    ItemTest::TearDown();
  }

  // Puts an item into the level and empties the pool at once. The returned pointer is therefore
  // good only as long as the level, or a reference taken by the test, holds the item. Emptying the
  // pool also releases anything else waiting there, so a behaviour must be created after the last
  // call of place().
  BaseItem* place(BaseItem* item, float x, float y, float speed = 0.0f) {
    item->setPointOnMapXY(x, y);
    item->setSpeed(speed);
    level->addItemObject(item);
    eng::AutoreleasePool::getInstance()->clear();
    return item;
  }

  eng::RefPtr<Level> level;
};

TEST_F(ItemMoveBehaviorLevelTest, AHunterSwimsToTheNearestPreyAndEatsIt) {
  BaseItem* shark = place(BigGold::create(), 100, 300, 100);
  shark->setFoodType({ItemID::Diamond, ItemID::Ruby});
  BaseItem* far = place(Diamond::create(), 900, 300);
  BaseItem* near = place(Ruby::create(), 400, 300);
  // This gold is nearer than both gems, but it is not on the list of food and must be passed over.
  place(SmallGold::create(), 150, 300);
  auto* hunt = ItemMoveToEatItemsBehavior::create({ItemID::Diamond, ItemID::Ruby});
  shark->setMoveBehavior(hunt);

  // The first frame only picks the prey and turns towards it; the hunter has not moved yet. The
  // ruby is 300 points away and the diamond 800.
  shark->update(0.5f);
  EXPECT_EQ(hunt->getTarget(), near);
  EXPECT_EQ(shark->getDirection(), ItemDirectionRight);
  EXPECT_FLOAT_EQ(shark->getPointOnMapX(), 100);
  // Six frames of 50 points cover the 300 points to the ruby. Eating it takes one more frame.
  for (int i = 0; i < 6; ++i) {
    shark->update(0.5f);
  }
  EXPECT_FLOAT_EQ(shark->getPointOnMapX(), 400);
  // The level drops its hold when the prey is eaten, and the state is read after that, so the test
  // needs a reference of its own.
  eng::RefPtr<BaseItem> watch(near);
  shark->update(0.5f);
  EXPECT_EQ(near->getItemState(), ItemStateEaten);
  EXPECT_FALSE(level->containsItem(near));
  EXPECT_EQ(hunt->getTarget(), nullptr);
  EXPECT_TRUE(level->containsItem(far));
  // Ends the meal by hand. The next frame then searches again and finds the diamond.
  shark->finishedEating();
  shark->update(0.5f);
  EXPECT_EQ(hunt->getTarget(), far);
}

TEST_F(ItemMoveBehaviorLevelTest, AHunterWhosePreyIsTakenGoesBackToPatrolling) {
  BaseItem* shark = place(BigGold::create(), 100, 300, 100);
  shark->setFoodType({ItemID::Diamond});
  BaseItem* gem = place(Diamond::create(), 900, 300);
  auto* hunt = ItemMoveToEatItemsBehavior::create({ItemID::Diamond});
  shark->setMoveBehavior(hunt);
  shark->update(0.5f);
  ASSERT_EQ(hunt->getTarget(), gem);
  gem->setItemState(ItemStateCatched);
  // Losing the prey does not cost a frame: the hunter drops its target and patrols in the same
  // update, from 100 to 150.
  shark->update(0.5f);
  EXPECT_EQ(hunt->getTarget(), nullptr);
  EXPECT_FLOAT_EQ(shark->getPointOnMapX(), 150);
}

TEST_F(ItemMoveBehaviorLevelTest, ARunnerLeavesTheLevelOnceOffScreen) {
  BaseItem* mouse = place(BigGold::create(), 1200, 300, 100);
  mouse->setMoveBehavior(ItemMoveOutOfScreenBehavior::create());
  eng::RefPtr<BaseItem> watch(mouse);
  // Three times the speed gives 150 points a frame, so the runner is at 1350 and then at 1500,
  // beyond the margin at 1472.
  for (int i = 0; i < 3; ++i) {
    mouse->update(0.5f);
  }
  EXPECT_FALSE(level->containsItem(mouse));
  EXPECT_EQ(mouse->getLevel(), nullptr);
}

TEST_F(ItemMoveBehaviorLevelTest, AThiefCarriesItsGemOutOfTheLevel) {
  BaseItem* thief = place(BigGold::create(), 300, 300, 100);
  BaseItem* gem = place(Diamond::create(), 350, 300);
  thief->setMoveBehavior(ItemMoveToCatchItemAndRunOutOfScreenBehavior::create(gem));
  thief->update(0.5f);
  // The first frame reaches the gem, 50 points away, and the second takes it.
  thief->update(0.5f);
  EXPECT_EQ(thief->getItemBeCatched(), gem);
  EXPECT_FALSE(level->containsItem(gem));
  // Only the gem has left the level. The thief is still on screen and stays in it until it has run
  // off.
  EXPECT_TRUE(level->containsItem(thief));
}

TEST_F(ItemMoveBehaviorLevelTest, ABodyThatLandsOffScreenLeavesTheLevel) {
  struct Case {
    float startY;
    float floorY;
    bool removeOffScreen;
    bool staysInLevel;
  };
  // A landing at -200 is below the margin of 192 points under the screen. It removes the body only
  // if the behaviour was told to do so, while a landing on screen at 100 never does.
  const Case cases[] = {
      {300, 100, true, true},
      {-150, -200, true, false},
      {-150, -200, false, true},
  };
  for (const Case& c : cases) {
    BaseItem* body = place(BigGold::create(), 500, c.startY);
    eng::RefPtr<BaseItem> watch(body);
    body->setMoveBehavior(
        ItemMoveForceBehavior::create({0, -980}, {0, -10}, c.floorY, c.removeOffScreen));
    eng::AutoreleasePool::getInstance()->clear();
    // Run by hand, with the item as the behaviour's only holder: landing drops the
    // behaviour before the off-screen check, which must not read it any more.
    for (int i = 0; i < 100 && body->getMoveBehavior() != nullptr; ++i) {
      body->getMoveBehavior()->process(body, 0.05f);
    }
    EXPECT_EQ(body->getMoveBehavior(), nullptr);
    EXPECT_EQ(level->containsItem(body), c.staysInLevel) << c.startY << c.removeOffScreen;
    // Clears the level between cases, as two of the bodies are still in it.
    level->removeItemObject(body);
  }
}

TEST_F(ItemMoveBehaviorLevelTest, AShakenBodyThatLandsOffScreenLeavesTheLevel) {
  BaseItem* gold = place(BigGold::create(), 500, -150);
  eng::RefPtr<BaseItem> watch(gold);
  // Shakes for 0.2 s, four frames of 0.05 s, and is then thrown down towards a floor below the
  // margin.
  gold->setMoveBehavior(ItemMoveVibrateForceBehavior::create(0.2f, {0, -98}, {0, -10}, -200));
  eng::AutoreleasePool::getInstance()->clear();
  for (int i = 0; i < 200 && gold->getMoveBehavior() != nullptr; ++i) {
    gold->getMoveBehavior()->process(gold, 0.05f);
  }
  EXPECT_EQ(gold->getMoveBehavior(), nullptr);
  EXPECT_FALSE(level->containsItem(gold));
}

} // namespace
} // namespace ozz
