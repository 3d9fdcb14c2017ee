/*
 * Plays whole levels through PlaythroughHarness and checks how they end: won or lost, gold, target
 * progress and scene events. Each test places items, adds bag outcomes or buttons, calls start(),
 * tells aimAt() what the automatic tap may go for, and then runs frames until the level is judged
 * or a time cap is hit. The fixture fixes the random seed, swaps in a small value table and
 * compares the count of live objects before and after. Each harness is therefore a local of its
 * test, destroyed before TearDown() counts.
 */
#include "PlaythroughHarness.h"

#include "ModelTestSupport.h"
#include "base/Random.h"
#include "base/ScreenMetrics.h"
#include "core/GameTables.h"
#include "core/IngameManager.h"
#include "data/ValueTableManager.h"
#include "model/items/Dragon.h"
#include "model/items/ItemMoveLeftRightBehavior.h"
#include "model/items/ItemMoveOfMoleBehavior.h"
#include "model/items/ItemMoveToEatItemsBehavior.h"
#include "model/items/ItemMoveWithItemXLimitBehavior.h"
#include "model/items/ValueItem.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ozz {
namespace {

using test::PlaythroughHarness;

// One step of play in seconds. Loops capped at 60 * 10 frames thus cover ten seconds of level
// time.
constexpr float Frame = 1.0f / 60.0f;

// An item that is not a ValueItem takes the weight and skips the gold without complaint. The same
// pointer comes back, so the call can wrap place() and still be chained.
BaseItem* valued(BaseItem* item, float gold, float weight) {
  if (auto* value = dynamic_cast<ValueItem*>(item)) {
    value->setGoldValue(gold);
  }
  item->setWeight(weight);
  return item;
}

// Matches the whole text of an event, number included, and pays no heed to when or how often it
// happened.
bool happened(const PlaythroughHarness& play, const std::string& event) {
  const auto& events = play.sceneEvents();
  return std::find(events.begin(), events.end(), event) != events.end();
}

// Joined for failure messages, for example "fever; won; ", so that a failed run shows what took
// place.
std::string eventsOf(const PlaythroughHarness& play) {
  std::string text;
  for (const std::string& event : play.sceneEvents()) {
    text += event + "; ";
  }
  return text;
}

// The bag (RandomItem) counts as treasure, so play aimed with this also opens bags. Stones, bombs
// and animals do not, and the automatic tap is not triggered by them.
bool isTreasure(BaseItem* item) {
  switch (item->getID()) {
  case ItemID::BigGold:
  case ItemID::MediumGold:
  case ItemID::SmallGold:
  case ItemID::Diamond:
  case ItemID::Ruby:
  case ItemID::RandomItem:
    return true;
  default:
    return false;
  }
}

class PlaythroughTest : public ::testing::Test {
protected:
  void SetUp() override {
    eng::ScreenMetrics::reset();
    eng::Random::seed(20261223);
    // Items made during play (fever gold) take their worth from this table.
    savedRows = ValueTableManager::getInstance()->getRows();
    ValueTableManager::getInstance()->replaceWithXML(
        "<value_table><item id=\"104\" coin=\"500\" weight=\"250\"/>"
        "<item id=\"102\" coin=\"10\" weight=\"150\"/></value_table>");
    // The singleton is created before the baseline count, so its own objects cannot look like
    // something a level left behind.
    IngameManager::getInstance();
    test::endFrame();
    // Taken with the two-row table already in place and right after endFrame(), the same
    // conditions under which TearDown() counts again.
    liveBefore = eng::Ref::getLiveCount();
  }
  void TearDown() override {
    test::endFrame();
    // Nothing of a played level outlives its harness.
    EXPECT_EQ(eng::Ref::getLiveCount(), liveBefore);
    // The rows go back after the comparison, not before it: the baseline was counted with the
    // test's table installed.
    ValueTableManager::getInstance()->setRows(savedRows);
  }

  eng::RefVector<InitValueItem> savedRows;
  long liveBefore = 0;
};

// A mole carrying a diamond, with three mice after it, as the loader sets it up.
std::vector<eng::RefPtr<BaseItem>> placeMoleWithMice(PlaythroughHarness& play, float y) {
  // Held by reference so that the caller can still ask a mouse for its position if the level drops
  // it during play.
  std::vector<eng::RefPtr<BaseItem>> mice;
  BaseItem* mole = play.place(ItemID::Mole, 1500.0f, y);
  BaseItem* diamond = valued(play.place(ItemID::Diamond, 1600.0f, y), 600.0f, 60.0f);
  // The offset of 100 agrees with the places above: the mole stands at 1500 and the diamond at
  // 1600.
  mole->performAttachWith(diamond, {100.0f, 0.0f});
  mole->setMoveBehavior(ItemMoveOfMoleBehavior::create(ItemDirectionLeft));
  for (int k = 0; k < 3; ++k) {
    BaseItem* mouse = valued(play.place(ItemID::Mouse, 1280.0f + 242.0f, y), 40.0f, 40.0f);
    // The mice share one starting place, x = 1522, and differ by speed and limit: 0, 5 and 10
    // above the mole's speed, with limits of 7, 11 and 15.
    mouse->setSpeed(mole->getSpeed() + 5.0f * static_cast<float>(k));
    mouse->setMoveBehavior(ItemMoveWithItemXLimitBehavior::create(mole, 4.0f * (k + 1) + 3.0f));
    mouse->setSpecialBehavior(true);
    mice.emplace_back(mouse);
  }
  return mice;
}

TEST_F(PlaythroughTest, TimeLevelWonWithAFeverASharkAndAMole) {
  // The gold pieces placed below, prey included, are worth 300 + 60 + 120 + 120 = 600. That is
  // short of the 900 target, so a win calls for more than them.
  PlaythroughHarness play({false, 60, {{ItemID::ChallengeGold, 900}}, false});
  valued(play.place(ItemID::BigGold, 640.0f, 320.0f), 300.0f, 250.0f);
  valued(play.place(ItemID::SmallGold, 420.0f, 380.0f), 60.0f, 40.0f);
  valued(play.place(ItemID::MediumGold, 860.0f, 360.0f), 120.0f, 80.0f);
  valued(play.place(ItemID::BigStone, 300.0f, 250.0f), 10.0f, 400.0f);
  valued(play.place(ItemID::RandomItem, 760.0f, 420.0f), 0.0f, 0.0f);
  // As the sole outcome, at rate 1.0, the fever is what the bag has to give, which the "fever"
  // check below relies on.
  play.addOutcome(ItemID::Fever, 1.0f, false);
  BaseItem* shark = valued(play.place(ItemID::Shark, 100.0f, 120.0f), 50.0f, 100.0f);
  shark->setMoveBehavior(ItemMoveToEatItemsBehavior::create(
      std::vector<ItemID>(SharkPreyItems.begin(), SharkPreyItems.end())));
  // Lies at the shark's own height, 160 to its right, in the way of an animal that looks for
  // things to eat.
  BaseItem* prey = valued(play.place(ItemID::MediumGold, 260.0f, 120.0f), 120.0f, 80.0f);
  std::vector<eng::RefPtr<BaseItem>> mice = placeMoleWithMice(play, 200.0f);
  play.start();
  play.aimAt(isTreasure);

  // The level may let go of an eaten item; this reference keeps the prey readable for the state
  // check after play.
  eng::RefPtr<BaseItem> holdPrey(prey);
  // Ten seconds more than the level's limit of 60, so running into the cap means that the level
  // was never judged.
  ASSERT_TRUE(play.playToEnd(Frame, 70.0f)) << eventsOf(play);
  EXPECT_TRUE(play.passed()) << "gold " << play.gold() << " " << eventsOf(play);
  EXPECT_TRUE(happened(play, "fever")) << eventsOf(play);
  // Together with the event above this shows that the fever both began and ran out before the end.
  EXPECT_FALSE(play.level()->getFeverIsHappening());
  EXPECT_EQ(prey->getItemState(), ItemStateEaten);
  // The mice set out after the mole, one after the other.
  for (const auto& mouse : mice) {
    EXPECT_LT(mouse->getPointOnMapX(), 1280.0f + 242.0f);
  }
  EXPECT_GE(play.gold(), 900);
  EXPECT_EQ(play.miner()->getRemainingTime(), 0);
  EXPECT_EQ(play.sceneEvents().back(), "won");
}

TEST_F(PlaythroughTest, TimeLevelLostDespiteABombAndAPowerUp) {
  // All the values set below add up to 300 + 10 + 60 + 40 = 410, far from 5000, so the loss does
  // not hang on how well the tool aims.
  PlaythroughHarness play({false, 15, {{ItemID::ChallengeGold, 5000}}, false});
  BaseItem* bomb = play.place(ItemID::Bomb, 640.0f, 300.0f);
  // Only 80 to the right of the bomb, so the blast is expected to take it along with its 300 gold.
  BaseItem* besideBomb = valued(play.place(ItemID::BigGold, 720.0f, 300.0f), 300.0f, 250.0f);
  BaseItem* stone = valued(play.place(ItemID::BigStone, 400.0f, 250.0f), 10.0f, 1500.0f);
  valued(play.place(ItemID::SmallGold, 900.0f, 400.0f), 60.0f, 40.0f);
  BaseItem* mouse = valued(play.place(ItemID::Mouse, 1000.0f, 150.0f), 40.0f, 40.0f);
  mouse->setSpeed(60.0f);
  mouse->setMoveBehavior(ItemMoveLeftRightBehavior::create());
  play.addButton(ItemID::SmallBomb, 1);
  play.start();
  // The bomb, the gold and the stone are all destroyed during play but compared and read
  // afterwards, so the test holds its own references.
  eng::RefPtr<BaseItem> holdBomb(bomb);
  eng::RefPtr<BaseItem> holdGold(besideBomb);
  eng::RefPtr<BaseItem> holdStone(stone);

  play.aimAt([&](BaseItem* item) { return item == bomb; });
  // Stops as soon as the bomb leaves its normal state. The cap of 600 frames turns a miss into a
  // failed check instead of an endless loop.
  for (int i = 0; i < 60 * 10 && bomb->getItemState() == ItemStateNormal; ++i) {
    play.frame(Frame);
  }
  EXPECT_EQ(bomb->getItemState(), ItemStateExploded);
  EXPECT_EQ(besideBomb->getItemState(), ItemStateExploded);
  EXPECT_TRUE(mouse->getIsScared() || mouse->getMoveBehavior() != nullptr);

  // A stone too heavy to wind in: the small bomb blows it off the hook.
  play.aimAt([&](BaseItem* item) { return item == stone; });
  for (int i = 0; i < 60 * 10 && play.miner()->getNowWeapon()->getItemOnHook() != stone; ++i) {
    play.frame(Frame);
  }
  // Fatal on failure, because the button checks that follow mean nothing unless the stone hangs on
  // the hook.
  ASSERT_EQ(play.miner()->getNowWeapon()->getItemOnHook(), stone) << eventsOf(play);
  EXPECT_TRUE(play.useButton(0));
  EXPECT_TRUE(happened(play, "bomb 201"));
  EXPECT_EQ(play.miner()->getQuanlityButtonItemByID(ItemID::SmallBomb), 0);
  EXPECT_EQ(play.miner()->getNowWeapon()->getItemOnHook(), nullptr);

  play.aimAt(isTreasure);
  ASSERT_TRUE(play.playToEnd(Frame, 20.0f));
  EXPECT_FALSE(play.passed());
  EXPECT_EQ(play.sceneEvents().back(), "lost");
  // Just the small gold: the 300 went up with the bomb, the stone's 10 was blown off the hook, and
  // the mouse is not treasure.
  EXPECT_EQ(play.gold(), 60);
}

TEST_F(PlaythroughTest, TouchLevelWonOnTheDragonTargets) {
  PlaythroughHarness play({true, 5, {{ItemID::DragonTarget, 2}}, false});
  BaseItem* dragon = play.place(ItemID::Dragon, 640.0f, 100.0f);
  // Equal to the target of 2, so the dragon is down at the moment its target is met, each hit
  // costing one point.
  dragon->setLifePoint(2.0f);
  for (int i = 0; i < 3; ++i) {
    play.place(ItemID::DragonTarget, 400.0f + 240.0f * static_cast<float>(i), 380.0f)
        ->setVisible(false);
  }
  valued(play.place(ItemID::RandomItem, 200.0f, 450.0f), 0.0f, 0.0f);
  // Once the dragon is down its targets go: the touches left are spent on gold.
  for (int i = 0; i < 4; ++i) {
    valued(play.place(ItemID::SmallGold, 300.0f + 200.0f * static_cast<float>(i), 550.0f), 20.0f,
           20.0f);
  }
  play.addOutcome(ItemID::BonusGold, 1.0f, true);
  play.start();
  // Gold becomes wanted once the dragon has no life left. Otherwise the five touches could go on
  // gold before the two hits are made.
  play.aimAt([dragon](BaseItem* item) {
    return item->getID() == ItemID::DragonTarget || item->getID() == ItemID::RandomItem ||
           (item->getID() == ItemID::SmallGold && dragon->getLifePoint() <= 0.0f);
  });

  ASSERT_TRUE(play.playToEnd(Frame, 120.0f)) << eventsOf(play);
  EXPECT_TRUE(play.passed()) << eventsOf(play);
  // However many touches were left, the dragon takes its two hits and no more.
  EXPECT_EQ(play.progressOf(ItemID::DragonTarget), 2);
  EXPECT_FLOAT_EQ(dragon->getLifePoint(), 0.0f);
  // Meeting the target with the second hit does not end the level; the spare touches are still
  // played.
  EXPECT_EQ(play.miner()->getRemainingTouches(), 0);
  // Judged once, when the last touch was spent and its pull ended.
  EXPECT_EQ(std::count(play.sceneEvents().begin(), play.sceneEvents().end(), "won"), 1);
}

TEST_F(PlaythroughTest, TouchLevelLostWhenTouchesRunOut) {
  // Three touches for three treasures. The two pieces of gold bring 120 and the thief mouse could
  // add 80, so 1000 is out of reach.
  PlaythroughHarness play({true, 3, {{ItemID::ChallengeGold, 1000}}, true});
  valued(play.place(ItemID::SmallGold, 500.0f, 400.0f), 60.0f, 40.0f);
  valued(play.place(ItemID::SmallGold, 800.0f, 400.0f), 60.0f, 40.0f);
  valued(play.place(ItemID::RandomItem, 640.0f, 300.0f), 0.0f, 0.0f);
  play.addOutcome(ItemID::SmallBomb, 1.0f, true);
  // The button starts at 0, so the count of 1 checked at the end can come from nowhere but the
  // bag.
  play.addButton(ItemID::SmallBomb, 0);
  valued(play.place(ItemID::ThiefMouse, 300.0f, 200.0f), 80.0f, 50.0f)
      ->setMoveBehavior(ItemMoveLeftRightBehavior::create());
  play.start();
  play.aimAt(isTreasure);

  ASSERT_TRUE(play.playToEnd(Frame, 120.0f)) << eventsOf(play);
  EXPECT_FALSE(play.passed());
  EXPECT_EQ(play.miner()->getRemainingTouches(), 0);
  EXPECT_TRUE(happened(play, "bag 201")) << eventsOf(play);
  EXPECT_EQ(play.miner()->getQuanlityButtonItemByID(ItemID::SmallBomb), 1);
  EXPECT_LT(play.gold(), 1000);
}

TEST_F(PlaythroughTest, SameSeedSamePlay) {
  auto playOnce = [] {
    // Seeded before the harness is built, so that setting up the level draws from the same
    // sequence in both runs.
    eng::Random::seed(5);
    PlaythroughHarness play({false, 20, {{ItemID::ChallengeGold, 100}}, true});
    for (int i = 0; i < 6; ++i) {
      valued(play.place(ItemID::MediumGold, 200.0f + 160.0f * static_cast<float>(i), 300.0f),
             100.0f, 80.0f);
    }
    play.start();
    play.aimAt(isTreasure);
    play.playToEnd(Frame, 30.0f);
    // make_pair copies the event list, which has to outlive the harness destroyed on return.
    return std::make_pair(play.gold(), play.sceneEvents());
  };
  auto first = playOnce();
  // Clears up after the first run, so the second starts from the same state.
  test::endFrame();
  auto second = playOnce();
  EXPECT_EQ(first, second);
  // Two runs in which nothing was caught would also be equal; this rules them out.
  EXPECT_GT(first.first, 0);
}

} // namespace
} // namespace ozz
