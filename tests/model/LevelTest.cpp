/*
 * Checks how a Level takes in, changes and releases its items, and what it tells its observers.
 * The fixture supplies a fresh level, a recording observer named "view" and an empty digging tool;
 * a test then adds items, starts contacts or effects, steps time with update() and reads back item
 * states, lists and the shared log. Items are handled as raw pointers, so a test that needs one
 * after it has left the level may hold an extra RefPtr. Random draws are seeded, and time moves
 * only through the update() calls a test makes itself.
 */
#include "model/Level.h"

#include "ModelTestSupport.h"
#include "base/Log.h"
#include "base/Random.h"
#include "base/ScreenMetrics.h"
#include "data/ValueTableManager.h"
#include "model/SmallDigTool.h"
#include "model/items/AlarmClock.h"
#include "model/items/BigGold.h"
#include "model/items/BigStone.h"
#include "model/items/Bomb.h"
#include "model/items/Chicken.h"
#include "model/items/DarkGold.h"
#include "model/items/Diamond.h"
#include "model/items/Dragon.h"
#include "model/items/DragonTarget.h"
#include "model/items/ItemMoveForceBehavior.h"
#include "model/items/ItemMoveLeftRightBehavior.h"
#include "model/items/ItemMoveOutOfScreenAndBackBehavior.h"
#include "model/items/ItemMoveOutOfScreenBehavior.h"
#include "model/items/ItemMoveToCatchItemAndRunOutOfScreenBehavior.h"
#include "model/items/ItemMoveVibrateForceBehavior.h"
#include "model/items/Lava.h"
#include "model/items/Mole.h"
#include "model/items/Mound.h"
#include "model/items/Mouse.h"
#include "model/items/ObstacleBrick.h"
#include "model/items/Ruby.h"
#include "model/items/Shark.h"
#include "model/items/SmallGold.h"
#include "model/items/SmallStone.h"
#include "model/items/SpiderGrid.h"
#include "model/items/ThiefMouse.h"
#include "model/items/ValueItem.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>

namespace ozz {
namespace {

using test::NotificationLog;
using test::RecordingLevelObserver;

// The position is set before the item is added, so whatever the level does on adding already sees
// the final place. The returned raw pointer carries no reference of its own.
template <typename T>
T* place(Level* level, float x, float y) {
  T* item = T::create();
  item->setPointOnMapXY(x, y);
  level->addItemObject(item);
  return item;
}

// An item with no behaviour gives false, because dynamic_cast of a null pointer yields null. A
// class derived from Behavior also counts as a match.
template <typename Behavior>
bool moves(BaseItem* item) {
  return dynamic_cast<Behavior*>(item->getMoveBehavior()) != nullptr;
}

class LevelTest : public ::testing::Test {
protected:
  // Screen metrics and the random seed are process-wide, so both are set again here; otherwise a
  // result could depend on which tests ran before.
  void SetUp() override {
    eng::ScreenMetrics::reset();
    eng::Random::seed(2024);
    level = Level::create();
    observer = eng::makeRef<RecordingLevelObserver>(&log, "view");
    level->registerObserver(observer.get());
    tool = SmallDigTool::create();
  }
  // The log sink goes first: a test may have installed one that writes to its own local vector,
  // which no longer exists by now. The references are dropped before the pool is cleared, so that
  // the pool's releases are the last ones.
  void TearDown() override {
    eng::Log::setSink({});
    observer.reset();
    tool.reset();
    level.reset();
    test::endFrame();
  }

  // A contact as the level scene forwards it: the tool runs out empty.
  void touch(BaseItem* item) {
    // The state is set again on each call, because a contact with a swinging or returning tool is
    // expected to change nothing.
    tool->setNowState(WeaponState::Shooting);
    level->collisionOccurred(item, tool.get());
  }

  // Declared before the observer, which keeps a bare pointer to it, so the log is destroyed after
  // the fixture's own reference to the observer.
  NotificationLog log;
  eng::RefPtr<Level> level;
  eng::RefPtr<RecordingLevelObserver> observer;
  eng::RefPtr<BaseWeapon> tool;
};

// A duplicate and a null are both refused with false, and the refused duplicate must not raise the
// animal count to 2. The log stays empty because addItemObject() is the silent way in;
// pushItemObject() is the one that notifies.
TEST_F(LevelTest, AddingPutsTheItemInPlayWithoutTellingTheView) {
  Mouse* mouse = Mouse::create();
  EXPECT_TRUE(level->addItemObject(mouse));
  EXPECT_FALSE(level->addItemObject(mouse));
  EXPECT_FALSE(level->addItemObject(nullptr));
  EXPECT_EQ(mouse->getItemState(), ItemStateNormal);
  EXPECT_EQ(mouse->getLevel(), level.get());
  EXPECT_EQ(level->getAnimalCount(), 1u);
  EXPECT_TRUE(log.empty());
}

// The pushed item can be read from getJustAddedItem() only while observers are being called, so
// the probe has to fetch it inside its callback. Once the push returns, the level answers null
// again.
TEST_F(LevelTest, PushAnnouncesTheItemWhileTheViewIsTold) {
  class JustAddedProbe : public LevelObserver {
  public:
    void updateLevel(int changed) override {
      flags = changed;
      seen = level->getJustAddedItem();
    }
    Level* level = nullptr;
    BaseItem* seen = nullptr;
    int flags = 0;
  };
  auto probe = eng::makeRef<JustAddedProbe>();
  probe->level = level.get();
  level->registerObserver(probe.get());
  BigGold* gold = BigGold::create();
  EXPECT_TRUE(level->pushItemObject(gold));
  EXPECT_EQ(probe->seen, gold);
  EXPECT_EQ(probe->flags, LevelChangedPushItem);
  EXPECT_EQ(level->getJustAddedItem(), nullptr);
  EXPECT_FALSE(level->pushItemObject(gold));
  // One entry for two pushes: the refused duplicate notifies nobody. The probe does not write to
  // this log.
  EXPECT_EQ(log, (NotificationLog{"view:1"}));
}

// The push reports 1 and the effect reports 2. If the flags of the first notification were kept,
// the second would arrive as 3.
TEST_F(LevelTest, ObserversAreToldInOrderAndFlagsStartAfreshEachTime) {
  auto second = eng::makeRef<RecordingLevelObserver>(&log, "hud");
  level->registerObserver(second.get());
  // A null observer must be ignored; the log below shows just the two real ones being called in
  // order of registration.
  level->registerObserver(nullptr);
  level->pushItemObject(BigGold::create());
  level->applyEffect(LevelEffect::Weapon);
  EXPECT_EQ(log, (NotificationLog{"view:1", "hud:1", "view:2", "hud:2"}));
  EXPECT_EQ(level->getAppliedEffect(), LevelEffect::Weapon);
  // Registering the same observer twice must add neither a second slot nor a second reference. One
  // removal therefore leaves only "view" registered, and the count of 1 is the local pointer.
  level->registerObserver(second.get());
  level->removeObserver(second.get());
  EXPECT_EQ(level->getObserverCount(), 1u);
  EXPECT_EQ(second->getReferenceCount(), 1u);
}

// Removal has to check membership in this level first. An item that belongs to another level keeps
// its link to that level, and a refused removal writes no log line.
TEST_F(LevelTest, RemovingAnItemNotInTheLevelDoesNothing) {
  BigGold* stranger = BigGold::create();
  Level* other = Level::create();
  other->addItemObject(stranger);
  Mouse* mouse = place<Mouse>(level.get(), 10.0f, 10.0f);
  std::vector<std::string> lines;
  // The sink captures a local vector by reference, so it must not outlive this test body;
  // TearDown() replaces it.
  eng::Log::setSink([&](const std::string& line) { lines.push_back(line); });
  EXPECT_FALSE(level->removeItemObject(stranger));
  EXPECT_FALSE(level->removeItemObject(nullptr));
  EXPECT_EQ(stranger->getLevel(), other);
  EXPECT_TRUE(lines.empty());

  EXPECT_TRUE(level->removeItemObject(mouse));
  EXPECT_EQ(mouse->getLevel(), nullptr);
  EXPECT_EQ(level->getAnimalCount(), 0u);
  // A single line after three attempts, since the two refused removals logged nothing.
  EXPECT_EQ(lines, (std::vector<std::string>{"Removed Item (601)"}));
}

TEST_F(LevelTest, ACatchTakesTheItemOutOfTheLevel) {
  BigGold* gold = place<BigGold>(level.get(), 100.0f, 100.0f);
  // The catch makes the level let go of the item, so this reference keeps it readable for the
  // checks that follow.
  eng::RefPtr<BaseItem> hold(gold);
  touch(gold);
  EXPECT_EQ(gold->getItemState(), ItemStateCatched);
  EXPECT_FALSE(level->containsItem(gold));
}

// A contact is ignored for two separate reasons: the tool already carries something, or it is not
// in the Shooting state. The second gold is offered under each condition and must stay in the
// level.
TEST_F(LevelTest, ContactsCountOnlyWhileTheHookRunsOutEmpty) {
  BigGold* first = place<BigGold>(level.get(), 100.0f, 100.0f);
  BigGold* second = place<BigGold>(level.get(), 110.0f, 100.0f);
  tool->setNowState(WeaponState::Shooting);
  level->collisionOccurred(first, tool.get());
  first->setItemState(ItemStateCatched);
  tool->takeItem(first);
  level->collisionOccurred(second, tool.get());
  EXPECT_EQ(second->getItemState(), ItemStateNormal);
  EXPECT_TRUE(level->containsItem(second));

  // Emptying the tool leaves its state as the only reason for the next two contacts to be ignored.
  tool->removeItem();
  tool->setNowState(WeaponState::Pulling);
  level->collisionOccurred(second, tool.get());
  EXPECT_TRUE(level->containsItem(second));
  tool->setNowState(WeaponState::Swinging);
  level->collisionOccurred(second, tool.get());
  EXPECT_TRUE(level->containsItem(second));
}

// Unlike gold, a brick stays in the level after a counted contact and only changes its status. The
// second contact arrives while the tool is Pulling, so it must not take the brick past Cracked.
TEST_F(LevelTest, ABrickTouchedTwiceInOneShotCracksOnlyOnce) {
  ObstacleBrick* brick = place<ObstacleBrick>(level.get(), 100.0f, 100.0f);
  tool->setNowState(WeaponState::Shooting);
  level->collisionOccurred(brick, tool.get());
  // The miner turns the tool back on the first contact of the shot.
  tool->setNowState(WeaponState::Pulling);
  level->collisionOccurred(brick, tool.get());
  EXPECT_EQ(brick->getStatus(), ItemBrickCracked);
  EXPECT_TRUE(level->containsItem(brick));
}

// A web is not taken by the tool. The level publishes an effect instead, with the web's own
// position as its starting point, for the view to read.
TEST_F(LevelTest, WebsTellTheViewWhereTheyWereTouched) {
  SpiderGrid* web = place<SpiderGrid>(level.get(), 300.0f, 200.0f);
  touch(web);
  EXPECT_TRUE(level->containsItem(web));
  EXPECT_EQ(level->getAppliedEffect(), LevelEffect::SpiderGrid);
  EXPECT_EQ(level->getEffectFromPoint(), eng::Vec2(300.0f, 200.0f));
}

// The gold lies exactly at the centre, at distance 0, so even a radius of 0 could include it; a
// radius of -1 must leave it out. The effect is still announced, as the single "view:2" shows.
TEST_F(LevelTest, ExplosionWithANegativeRadiusOnlyShows) {
  BigGold* gold = place<BigGold>(level.get(), 0.0f, 0.0f);
  level->explodeItems({0.0f, 0.0f}, -1.0f);
  EXPECT_EQ(gold->getItemState(), ItemStateNormal);
  EXPECT_EQ(log, (NotificationLog{"view:2"}));
}

// Calls scareAllAnimals() directly, with no explosion. The three animals stand close together, so
// their different reactions come from their kind and not from distance: the mouse runs off and
// returns, the shark ignores it, and the mole leaves.
TEST_F(LevelTest, ExplosionScaresMiceButNotSharks) {
  Mouse* mouse = place<Mouse>(level.get(), 500.0f, 300.0f);
  Shark* shark = place<Shark>(level.get(), 520.0f, 300.0f);
  Mole* mole = place<Mole>(level.get(), 540.0f, 300.0f);
  level->scareAllAnimals();
  EXPECT_TRUE(mouse->getIsScared());
  EXPECT_TRUE(moves<ItemMoveOutOfScreenAndBackBehavior>(mouse));
  EXPECT_FALSE(shark->getIsScared());
  EXPECT_FALSE(moves<ItemMoveOutOfScreenAndBackBehavior>(shark));
  EXPECT_TRUE(moves<ItemMoveOutOfScreenBehavior>(mole));
}

// Two gems are shared among three mice. The near one is 50 from the diamond and the far one 100
// from the ruby, while the third is 400 from its closest gem. Both gems are therefore spoken for,
// and the third gets the ordinary run away and back.
TEST_F(LevelTest, OneThiefMouseRunsForEachGemTheNearestFirst) {
  Diamond* diamond = place<Diamond>(level.get(), 100.0f, 100.0f);
  ThiefMouse* near = place<ThiefMouse>(level.get(), 150.0f, 100.0f);
  ThiefMouse* far = place<ThiefMouse>(level.get(), 900.0f, 100.0f);
  Ruby* ruby = place<Ruby>(level.get(), 1000.0f, 100.0f);
  ThiefMouse* third = place<ThiefMouse>(level.get(), 500.0f, 100.0f);
  level->scareAllAnimals();
  ASSERT_TRUE(moves<ItemMoveToCatchItemAndRunOutOfScreenBehavior>(near));
  ASSERT_TRUE(moves<ItemMoveToCatchItemAndRunOutOfScreenBehavior>(far));
  EXPECT_TRUE(moves<ItemMoveOutOfScreenAndBackBehavior>(third));
  // Allows at most 600 frames, ten seconds of level time, and stops as soon as the diamond leaves
  // its normal state.
  for (int i = 0; i < 600 && diamond->getItemState() == ItemStateNormal; ++i) {
    level->update(1.0f / 60.0f);
    for (BaseItem* animal : level->getAnimalList()) {
      if (animal->getIsScared()) {
        // Scares are ended by hand after each update, without waiting for the scare time, so that
        // the mice can get on with their runs.
        animal->finishedScaring();
      }
    }
  }
  EXPECT_EQ(near->getItemBeCatched(), diamond);
  EXPECT_NE(ruby->getItemState(), ItemStateExploded);
}

// Two gems are free for the two remaining mice, so the limit of one comes from the catch and not
// from a shortage of gems. The mouse at 700 is 500 from the ruby and the one at 800 is 600 away,
// so the nearer one is sent.
TEST_F(LevelTest, CatchingAThiefMouseSendsOnlyOneOtherAfterAGem) {
  place<Diamond>(level.get(), 100.0f, 100.0f);
  place<Ruby>(level.get(), 200.0f, 100.0f);
  ThiefMouse* caught = place<ThiefMouse>(level.get(), 600.0f, 100.0f);
  ThiefMouse* a = place<ThiefMouse>(level.get(), 700.0f, 100.0f);
  ThiefMouse* b = place<ThiefMouse>(level.get(), 800.0f, 100.0f);
  touch(caught);
  EXPECT_FALSE(level->containsItem(caught));
  EXPECT_TRUE(a->getIsScared());
  EXPECT_TRUE(b->getIsScared());
  EXPECT_TRUE(moves<ItemMoveToCatchItemAndRunOutOfScreenBehavior>(a));
  EXPECT_TRUE(moves<ItemMoveOutOfScreenAndBackBehavior>(b));
}

// One pairing of a shark with another item. When eaten is false, the other item must also still be
// in the level afterwards.
struct SharkCase {
  const char* name;
  ItemID other;
  bool eaten;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of SharkCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const SharkCase& c, std::ostream* os) {
  *os << c.name;
}

// Combines the level fixture with a parameter, so each case runs on a new level with its own
// SetUp() and TearDown().
class SharkContactTest : public LevelTest, public ::testing::WithParamInterface<SharkCase> {};

TEST_P(SharkContactTest, OnlyASharkEatsAndOnlyItsFood) {
  const SharkCase& c = GetParam();
  Shark* shark = place<Shark>(level.get(), 100.0f, 100.0f);
  BaseItem* other = BaseItem::create(c.other);
  ASSERT_NE(other, nullptr) << c.name;
  level->addItemObject(other);
  // The shark is passed second here and first in SharkMealAddsWeightAndValue, so the result must
  // not depend on the order of the arguments.
  level->collisionItemWithItem(other, shark);
  EXPECT_EQ(other->getItemState() == ItemStateEaten, c.eaten) << c.name;
  EXPECT_EQ(level->containsItem(other), !c.eaten) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, SharkContactTest,
                         ::testing::Values(SharkCase{"mouse", ItemID::Mouse, true},
                                           SharkCase{"gold", ItemID::BigGold, true},
                                           SharkCase{"bomb", ItemID::Bomb, false},
                                           SharkCase{"shark", ItemID::Shark, false},
                                           SharkCase{"dark gold", ItemID::DarkGold, false}),
                         [](const ::testing::TestParamInfo<SharkCase>& each) {
                           // Test names may hold only letters, digits and underscores, so "dark
                           // gold" with its space cannot serve; the numeric ID does. Names must
                           // also be unique, which means that two cases cannot share an ID.
                           return "Other" + std::to_string(toInt(each.param.other));
                         });

// With these numbers the shark gains half of the meal's weight, 100 + 50 = 150, but all of its
// value, 10 + 500 = 510.
TEST_F(LevelTest, SharkMealAddsWeightAndValue) {
  Shark* shark = place<Shark>(level.get(), 100.0f, 100.0f);
  shark->setWeight(100.0f);
  shark->setGoldValue(10.0f);
  BigGold* gold = place<BigGold>(level.get(), 100.0f, 100.0f);
  gold->setWeight(100.0f);
  gold->setGoldValue(500.0f);
  level->collisionItemWithItem(shark, gold);
  EXPECT_FLOAT_EQ(shark->getWeight(), 150.0f);
  EXPECT_FLOAT_EQ(shark->getGoldValue(), 510.0f);
}

// A fever sets the original items aside and puts a substitute in place of each visible one. The
// hidden brick gets no substitute but is set aside too, which gives 2 items in play and 3 changed
// ones.
TEST_F(LevelTest, FeverSubstitutesVisibleItemsAndRestoresTheRest) {
  BigStone* stone = place<BigStone>(level.get(), 10.0f, 10.0f);
  place<Diamond>(level.get(), 20.0f, 20.0f);
  ObstacleBrick* hidden = place<ObstacleBrick>(level.get(), 30.0f, 30.0f);
  hidden->setVisible(false);
  level->changeAllItemsTo(ItemID::BigGold, 30.0f);
  EXPECT_TRUE(level->getFeverIsHappening());
  EXPECT_EQ(level->getAppliedEffect(), LevelEffect::Fever);
  ASSERT_EQ(level->getItemCount(), 2u);
  EXPECT_EQ(level->getChangedItemCount(), 3u);
  // Substitutes keep the order of their originals, so index 0 stands for the stone and index 1 for
  // the diamond.
  BaseItem* goldForStone = level->getItemList()[0];
  BaseItem* goldForDiamond = level->getItemList()[1];
  EXPECT_EQ(goldForStone->getID(), ItemID::BigGold);
  EXPECT_EQ(goldForStone->getOwnerOfFeverItem(), stone);
  EXPECT_EQ(goldForDiamond->getPointOnMap(), eng::Vec2(20.0f, 20.0f));
  EXPECT_FALSE(stone->getVisible());

  // A second fever during the first must be ignored. The same substitute object is still in the
  // list, neither replaced nor wrapped in another one.
  level->changeAllItemsTo(ItemID::Diamond, 30.0f);
  EXPECT_EQ(level->getItemList()[0], goldForStone);

  // The substitute for the diamond is caught: the diamond goes with it.
  eng::RefPtr<BaseItem> caught(goldForDiamond);
  touch(goldForDiamond);
  // The stone and the hidden brick are left to restore. A diamond still counted here would come
  // back although its substitute has been taken.
  EXPECT_EQ(level->getChangedItemCount(), 2u);

  // Runs 1801 frames, one more than thirty seconds needs, so that rounding in the summed time does
  // not leave the fever just short of its end.
  for (int i = 0; i < 30 * 60 + 1; ++i) {
    level->update(1.0f / 60.0f);
  }
  EXPECT_FALSE(level->getFeverIsHappening());
  EXPECT_FLOAT_EQ(level->getFeverStopWathTime(), 0.0f);
  eng::RefVector<BaseItem> list = level->getItemList();
  std::vector<BaseItem*> items(list.begin(), list.end());
  // The originals come back in their old order, without the substitutes and without the diamond.
  // Each regains its own earlier visibility, so the brick that was hidden before the fever stays
  // hidden.
  EXPECT_EQ(items, (std::vector<BaseItem*>{stone, hidden}));
  EXPECT_TRUE(stone->getVisible());
  EXPECT_FALSE(hidden->getVisible());
  EXPECT_EQ(level->getChangedItemCount(), 0u);
}

// Two refusals: first a level with no items to change, then one with an item but a duration of
// zero.
TEST_F(LevelTest, FeverNeedsTimeAndItems) {
  level->changeAllItemsTo(ItemID::BigGold, 30.0f);
  EXPECT_FALSE(level->getFeverIsHappening());
  place<BigStone>(level.get(), 10.0f, 10.0f);
  level->changeAllItemsTo(ItemID::BigGold, 0.0f);
  EXPECT_FALSE(level->getFeverIsHappening());
}

TEST_F(LevelTest, HiddenObstaclesComeBackOnTime) {
  // With no time to hide for, nothing may happen, not even a notification.
  level->hideAllObstableItems(0.0f);
  EXPECT_TRUE(log.empty());
  ObstacleBrick* brick = place<ObstacleBrick>(level.get(), 10.0f, 10.0f);
  BigGold* gold = place<BigGold>(level.get(), 20.0f, 20.0f);
  level->hideAllObstableItems(1.0f);
  EXPECT_FALSE(brick->getVisible());
  EXPECT_TRUE(gold->getVisible());
  EXPECT_EQ(level->getAppliedEffect(), LevelEffect::Hide);
  // 59 frames add up to about 0.983 s, just short of the hiding time. The longer step after them
  // brings it to about 1.017 s, past the limit by more than rounding could hide.
  for (int i = 0; i < 59; ++i) {
    level->update(1.0f / 60.0f);
  }
  EXPECT_FALSE(brick->getVisible());
  level->update(1.0f / 30.0f);
  EXPECT_TRUE(brick->getVisible());
  EXPECT_FLOAT_EQ(level->getHideObstacleItemsStopWatchTime(), 0.0f);
}

// The hiding time of one second is shorter than the two-second fever, so it ends while the brick
// is set aside. Restoring only the visibility the brick had when the fever began could leave it
// hidden for good.
TEST_F(LevelTest, ObstaclesHiddenBeforeAFeverReturnAfterIt) {
  ObstacleBrick* brick = place<ObstacleBrick>(level.get(), 10.0f, 10.0f);
  level->hideAllObstableItems(1.0f);
  place<BigGold>(level.get(), 20.0f, 20.0f);
  level->changeAllItemsTo(ItemID::Diamond, 2.0f);
  for (int i = 0; i < 3 * 60; ++i) {
    level->update(1.0f / 60.0f);
  }
  EXPECT_TRUE(level->containsItem(brick));
  EXPECT_TRUE(brick->getVisible());
}

TEST_F(LevelTest, ADarkGoldIsAlwaysLitWhileTheLevelHoldsOne) {
  DarkGold* first = place<DarkGold>(level.get(), 10.0f, 10.0f);
  DarkGold* second = place<DarkGold>(level.get(), 500.0f, 10.0f);
  level->setup();
  // setup() may light either of the two, so the test finds out which one it was before removing
  // it.
  DarkGold* lit = first->getLightUp() ? first : second;
  DarkGold* dark = lit == first ? second : first;
  EXPECT_FALSE(dark->getLightUp());
  EXPECT_EQ(level->getAppliedEffect(), LevelEffect::DarkGoldLightUp);
  // Losing the lit piece must pass the light on to the one that remains.
  level->explodeItemObject(lit);
  EXPECT_TRUE(dark->getLightUp());

  // The same rule across a fever. The first piece is lit by hand, so it is known that index 0 of
  // the list is the substitute of the lit one.
  eng::RefPtr<Level> fever(Level::create());
  DarkGold* only = DarkGold::create();
  DarkGold* other = DarkGold::create();
  fever->addItemObject(only);
  fever->addItemObject(other);
  only->lightUp();
  fever->changeAllItemsTo(ItemID::BigGold, 5.0f);
  BaseItem* substituteOfLit = fever->getItemList()[0];
  // Marked as caught before it is removed, so that its original is lost as well and does not
  // return on restore. The light then has to move to the other piece.
  substituteOfLit->setItemState(ItemStateCatched);
  fever->removeItemObject(substituteOfLit);
  fever->restoreAllChangedItems();
  EXPECT_FALSE(fever->containsItem(only));
  EXPECT_TRUE(other->getLightUp());
}

// The gold, the stone and the clock lie within a few dozen units of the lava's position. The
// outside gold is 540 away across and 300 up, more than the lava's full width of 400 and height of
// 100.
TEST_F(LevelTest, LavaBurnsWhatLiesInItButNotTheClock) {
  Lava* lava = place<Lava>(level.get(), 640.0f, 100.0f);
  lava->setSize({400.0f, 100.0f});
  BigGold* gold = place<BigGold>(level.get(), 600.0f, 90.0f);
  BigStone* stone = place<BigStone>(level.get(), 650.0f, 110.0f);
  AlarmClock* clock = place<AlarmClock>(level.get(), 640.0f, 100.0f);
  BigGold* outside = place<BigGold>(level.get(), 100.0f, 400.0f);
  eng::RefPtr<BaseItem> holdGold(gold);
  // 599 frames make about 9.98 s, with the gold still there. Three more frames reach about 10.03
  // s, so burning takes about ten seconds, with a small margin for rounding on either side.
  for (int i = 0; i < 599; ++i) {
    level->update(1.0f / 60.0f);
  }
  EXPECT_TRUE(level->containsItem(gold));
  for (int i = 0; i < 3; ++i) {
    level->update(1.0f / 60.0f);
  }
  // Both burn in the same frame; the walk goes on over a list that changes.
  EXPECT_FALSE(level->containsItem(gold));
  EXPECT_FALSE(level->containsItem(stone));
  EXPECT_TRUE(level->containsItem(clock));
  EXPECT_TRUE(level->containsItem(outside));
  EXPECT_TRUE(level->containsItem(lava));
  EXPECT_EQ(level->getAppliedEffect(), LevelEffect::LavaSmoke);
}

// The raise is worth 200 here and must be given once per diamond, although the flag is set twice.
// It also has to reach a diamond carried by a mouse, together with the value that the mouse shows
// for its load.
TEST_F(LevelTest, CleanDiamondRaisesEachDiamondOnce) {
  Diamond* inLevel = place<Diamond>(level.get(), 10.0f, 10.0f);
  inLevel->setGoldValue(700.0f);
  ThiefMouse* mouse = place<ThiefMouse>(level.get(), 100.0f, 10.0f);
  mouse->setGoldValue(100.0f);
  Diamond* carried = Diamond::create();
  carried->setGoldValue(700.0f);
  mouse->performCatch(carried);
  level->setIsCleanDiamond(true);
  level->setIsCleanDiamond(true);
  EXPECT_NEAR(inLevel->getGoldValue(), 900.0f, 1e-2);
  EXPECT_NEAR(carried->getGoldValue(), 900.0f, 1e-2);
  // The mouse's own 100, the 700 it took over in performCatch() and the 200 raise make 1000.
  EXPECT_NEAR(mouse->getGoldValue(), 100.0f + 700.0f + 200.0f, 1e-2);

  // A diamond that arrives after the power-up is raised on entry. The one taken out and added
  // again stays at 900 instead of reaching 1100, so being raised has to be remembered for that
  // diamond.
  Diamond* later = Diamond::create();
  later->setGoldValue(700.0f);
  level->addItemObject(later);
  EXPECT_NEAR(later->getGoldValue(), 900.0f, 1e-2);
  level->removeItemObject(inLevel);
  level->addItemObject(inLevel);
  EXPECT_NEAR(inLevel->getGoldValue(), 900.0f, 1e-2);
}

// Scaling depends on the kind of item: the gold grows to 1.2 while the stone stays at 1.0. A ruby
// added while the setting is on is scaled on entry, and switching it off brings the gold back to
// 1.0.
TEST_F(LevelTest, LargerItemsPowerUp) {
  BigGold* gold = place<BigGold>(level.get(), 10.0f, 10.0f);
  BigStone* stone = place<BigStone>(level.get(), 20.0f, 10.0f);
  level->setIsScaleItem(true);
  EXPECT_FLOAT_EQ(gold->getScale(), 1.2f);
  EXPECT_FLOAT_EQ(stone->getScale(), 1.0f);
  Ruby* ruby = place<Ruby>(level.get(), 30.0f, 10.0f);
  EXPECT_FLOAT_EQ(ruby->getScale(), 1.2f);
  level->setIsScaleItem(false);
  EXPECT_FLOAT_EQ(gold->getScale(), 1.0f);
}

TEST_F(LevelTest, DroppedItemFallsBackIntoTheLevel) {
  BigGold* gold = BigGold::create();
  gold->setItemState(ItemStateCatched);
  // The gold was never in this level, so the call has to add it, reset its caught state and give
  // it a falling behaviour. The last argument is the height at which the fall ends.
  level->makeItemDropDown(gold, {300.0f, 400.0f}, 350.0f);
  EXPECT_TRUE(level->containsItem(gold));
  EXPECT_EQ(gold->getItemState(), ItemStateNormal);
  EXPECT_TRUE(moves<ItemMoveForceBehavior>(gold));
  for (int i = 0; i < 120; ++i) {
    level->update(1.0f / 60.0f);
  }
  EXPECT_LE(gold->getPointOnMapY(), 350.0f);
  EXPECT_EQ(gold->getMoveBehavior(), nullptr);
  // A second drop of an item already back in the level must do nothing. A new fall would show up
  // as a move behaviour.
  level->makeItemDropDown(gold, {0.0f, 0.0f}, 0.0f);
  EXPECT_EQ(gold->getPointOnMapY() <= 350.0f, true);
  EXPECT_EQ(gold->getMoveBehavior(), nullptr);
}

// Without a big gold there is nowhere to put a mound, so the first call adds nothing. The second
// adds one at the gold's own position, behind it in the list, and makes the gold shake.
TEST_F(LevelTest, MoundRisesUnderABigGold) {
  level->generateMound();
  EXPECT_EQ(level->getItemCount(), 0u);
  BigGold* gold = place<BigGold>(level.get(), 300.0f, 200.0f);
  level->generateMound();
  ASSERT_EQ(level->getItemCount(), 2u);
  BaseItem* mound = level->getItemList()[1];
  EXPECT_EQ(mound->getID(), ItemID::Mound);
  EXPECT_EQ(mound->getPointOnMap(), gold->getPointOnMap());
  EXPECT_EQ(mound->getAnimationState(), ItemAnimationAppear);
  EXPECT_TRUE(moves<ItemMoveVibrateForceBehavior>(gold));
}

TEST_F(LevelTest, HittingADragonTargetHurtsTheDragonAndMovesTheTarget) {
  Dragon* dragon = place<Dragon>(level.get(), 640.0f, 100.0f);
  dragon->setLifePoint(3.0f);
  std::vector<DragonTarget*> targets;
  for (int i = 0; i < 3; ++i) {
    targets.push_back(place<DragonTarget>(level.get(), 300.0f + 200.0f * i, 300.0f));
    // The targets all start hidden, so the one found visible later was shown by setup().
    targets.back()->setVisible(false);
  }
  level->setup();
  // Expects exactly one visible target and returns it. A failed EXPECT does not stop the test, so
  // the result can be null and is checked before its first use.
  auto visibleTarget = [&] {
    DragonTarget* shown = nullptr;
    int count = 0;
    for (DragonTarget* target : targets) {
      if (target->getVisible()) {
        shown = target;
        ++count;
      }
    }
    EXPECT_EQ(count, 1);
    return shown;
  };
  DragonTarget* first = visibleTarget();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(moves<ItemMoveLeftRightBehavior>(first));
  // The hit takes one life point, 3 to 2, and leaves the target in the level. The target stops
  // moving, and a different one must be shown in its place.
  touch(first);
  EXPECT_FLOAT_EQ(dragon->getLifePoint(), 2.0f);
  EXPECT_TRUE(level->containsItem(first));
  EXPECT_EQ(level->getEffectToPoint(), dragon->getPointOnMap());
  DragonTarget* second = visibleTarget();
  EXPECT_NE(second, first);
  EXPECT_EQ(first->getMoveBehavior(), nullptr);
}

// Once the dragon is down no target shows, so nothing more can be hit; a level
// with targets and no dragon keeps showing them.
TEST_F(LevelTest, ABeatenDragonShowsNoMoreTargets) {
  // Each round builds its own level, since the fixture's level would carry the first round's items
  // into the second.
  for (bool withDragon : {true, false}) {
    SCOPED_TRACE(withDragon ? "with a dragon" : "without a dragon");
    eng::RefPtr<Level> own(Level::create());
    Dragon* dragon = withDragon ? place<Dragon>(own.get(), 640.0f, 100.0f) : nullptr;
    if (dragon != nullptr) {
      dragon->setLifePoint(2.0f);
    }
    std::vector<DragonTarget*> targets;
    for (int i = 0; i < 3; ++i) {
      targets.push_back(place<DragonTarget>(own.get(), 300.0f + 200.0f * i, 300.0f));
      targets.back()->setVisible(false);
    }
    own->setup();
    // Gives null when no target is visible, which is the expected end of the round with a dragon.
    auto shown = [&targets]() -> DragonTarget* {
      auto it = std::find_if(targets.begin(), targets.end(),
                             [](DragonTarget* target) { return target->getVisible(); });
      return it == targets.end() ? nullptr : *it;
    };
    // The visible target changes after a hit, so it is looked up again each time. Two hits take
    // the dragon's two life points to zero.
    for (int hit = 0; hit < 2; ++hit) {
      DragonTarget* target = shown();
      ASSERT_NE(target, nullptr);
      tool->setNowState(WeaponState::Shooting);
      own->collisionOccurred(target, tool.get());
    }
    if (withDragon) {
      EXPECT_FLOAT_EQ(dragon->getLifePoint(), 0.0f);
      EXPECT_EQ(shown(), nullptr);
    } else {
      EXPECT_NE(shown(), nullptr);
    }
  }
}

// One contact with the clock wakes both chickens, wherever they stand. The clock itself stays in
// the level, and the view learns of the contact through the effect.
TEST_F(LevelTest, TheAlarmClockWakesEveryChicken) {
  Chicken* first = place<Chicken>(level.get(), 100.0f, 600.0f);
  Chicken* second = place<Chicken>(level.get(), 900.0f, 600.0f);
  AlarmClock* clock = place<AlarmClock>(level.get(), 640.0f, 300.0f);
  touch(clock);
  EXPECT_TRUE(first->isWakeUp());
  EXPECT_TRUE(second->isWakeUp());
  EXPECT_TRUE(level->containsItem(clock));
  EXPECT_EQ(level->getAppliedEffect(), LevelEffect::ClockHiding);
}

// A target alone is enough for setup() to treat this as a dragon level; no Dragon is placed.
TEST_F(LevelTest, LavaCoversTheBackgroundInADragonLevel) {
  Lava* lava = place<Lava>(level.get(), 640.0f, 100.0f);
  place<DragonTarget>(level.get(), 300.0f, 300.0f);
  level->setup();
  EXPECT_TRUE(lava->getIsBackgroundCover());
}

// The diamond and the ruby are both 10 away, and the tie goes to the one added first. The stone at
// distance 1 is nearer but not of a wanted kind. The probe never finds itself, so asking for big
// gold gives null.
TEST_F(LevelTest, NearestItemOfTheWantedKinds) {
  BigGold* probe = place<BigGold>(level.get(), 0.0f, 0.0f);
  Diamond* tieFirst = place<Diamond>(level.get(), 10.0f, 0.0f);
  place<Ruby>(level.get(), -10.0f, 0.0f);
  place<BigStone>(level.get(), 1.0f, 0.0f);
  EXPECT_EQ(level->findNearestItemWithItem(probe, {ItemID::Diamond, ItemID::Ruby}), tieFirst);
  EXPECT_EQ(level->findNearestItemWithItem(probe, {ItemID::BigGold}), nullptr);
  // Three answers to tell apart: 0 while the level has no challenge, the target value for a listed
  // ID, and -1 for an ID the challenge does not list.
  EXPECT_EQ(level->getNowTargetOfObjByID(ItemID::ChallengeGold), 0);
  LevelChallenge* challenge = LevelChallenge::create();
  challenge->addChallengeObj(ChallengeObject::create(ItemID::ChallengeGold, 650));
  level->setLevelChallenge(challenge);
  EXPECT_EQ(level->getNowTargetOfObjByID(ItemID::ChallengeGold), 650);
  EXPECT_EQ(level->getNowTargetOfObjByID(ItemID::Ruby), -1);
}

// The gold is pushed before update() runs, and that same update must move it for the full half
// second like the walker. At 60 units per second both travel 30: 500 to 470 and 400 to 370.
TEST_F(LevelTest, ItemsPushedDuringTheFrameRunInTheSameFrame) {
  Mouse* walker = place<Mouse>(level.get(), 500.0f, 300.0f);
  walker->setSpeed(60.0f);
  walker->setMoveBehavior(ItemMoveLeftRightBehavior::create(0.0f, 1280.0f));
  BigGold* falling = BigGold::create();
  falling->setPointOnMapXY(100.0f, 400.0f);
  level->pushItemObject(falling);
  falling->setMoveBehavior(ItemMoveForceBehavior::create({0.0f, -60.0f}, 0.0f));
  level->update(0.5f);
  EXPECT_FLOAT_EQ(walker->getPointOnMapX(), 470.0f);
  EXPECT_FLOAT_EQ(falling->getPointOnMapY(), 370.0f);
}

// Builds links that could keep objects alive in a circle: a carried item, move behaviours, fever
// substitutes with their originals, and an observer that came and went. The level is dropped with
// the fever still running.
TEST_F(LevelTest, ADroppedLevelLeavesNothingAlive) {
  // The value table lives for the process; have it loaded before counting.
  ValueTableManager::getInstance();
  long before = eng::Ref::getLiveCount();
  {
    eng::RefPtr<Level> played(Level::create());
    Mole* mole = place<Mole>(played.get(), 100.0f, 300.0f);
    BigGold* carried = place<BigGold>(played.get(), 200.0f, 300.0f);
    mole->performAttachWith(carried, {100.0f, 0.0f});
    Mouse* follower = place<Mouse>(played.get(), -242.0f, 300.0f);
    follower->setMoveBehavior(ItemMoveLeftRightBehavior::create());
    place<BigStone>(played.get(), 10.0f, 10.0f);
    played->changeAllItemsTo(ItemID::BigGold, 30.0f);
    played->registerObserver(observer.get());
    played->removeObserver(observer.get());
    test::endFrame();
    // With the pool just cleared, what is alive beyond the baseline is held by the level. This
    // guards against a test that passes because nothing was there to release.
    EXPECT_GT(eng::Ref::getLiveCount(), before);
  }
  // Clears the pool once more, as objects put in it after the first clear would otherwise still be
  // counted.
  test::endFrame();
  EXPECT_EQ(eng::Ref::getLiveCount(), before);
}

} // namespace
} // namespace ozz
