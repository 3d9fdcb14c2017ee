/*
 * Applies shop items, bag prizes and bombs through PowerUpRules to a small hand-built miner and
 * level, and checks what changed and what did not. For shop items the tests take a snapshot of the
 * miner and level, let the case edit it into the expected result, apply the item and compare the
 * two in full. Prizes and bombs are judged by the level's effect, its timers and the fate of a few
 * placed items. The cases are tables, so a new item is covered by adding a row.
 */
#include "model/PowerUpRules.h"

#include "ModelTestSupport.h"
#include "base/Random.h"
#include "base/ScreenMetrics.h"
#include "model/BaseWeapon.h"
#include "model/Level.h"
#include "model/MiningCar.h"
#include "model/Ozzard.h"
#include "model/SmallDigTool.h"
#include "model/items/Mouse.h"
#include "model/items/SmallGold.h"
#include "model/items/SmallStone.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace ozz {
namespace {

// Everything a level-shop item may change, read off the miner and the level, so
// that a case fails on an effect that lands on the wrong thing as well as on one
// that is missing.
struct Powers {
  int smallBombs = 0;
  int puddings = 0;
  int antiToxics = 0;
  int seconds = 0;
  // The target of the ChallengeTime objective. It is kept apart from the remaining seconds because
  // more time must raise both; raising one alone fails the comparison.
  int clock = 0;
  float strength = 0.0f;
  bool strong = false;
  std::size_t tools = 0;
  WeaponID currentTool = WeaponID::SmallDig;
  // Read from the fixture's small tool, not from the current one, so a newly bought tool does not
  // alter it.
  float swingSpeed = 0.0f;
  float cartSpeed = 0.0f;
  bool lucky = false;
  bool oil = false;
  bool scaleItem = false;
  bool cleanDiamond = false;

  // Compares each field, floats exactly, and takes in new fields by itself. A new field also has
  // to be filled in powers(), or it stays at its default on both sides and checks nothing.
  bool operator==(const Powers&) const = default;
};

// GoogleTest finds this by its name and argument type and uses it in failure messages, so a
// mismatch can be read field by field.
void PrintTo(const Powers& p, std::ostream* os) {
  *os << "bombs " << p.smallBombs << ", puddings " << p.puddings << ", anti-toxics " << p.antiToxics
      << ", seconds " << p.seconds << ", clock " << p.clock << ", strength " << p.strength
      << (p.strong ? " strong" : "") << ", tools " << p.tools << " (current "
      << static_cast<int>(p.currentTool) << "), swing " << p.swingSpeed << ", cart " << p.cartSpeed
      << (p.lucky ? ", lucky" : "") << (p.oil ? ", oil" : "")
      << (p.scaleItem ? ", scale items" : "") << (p.cleanDiamond ? ", clean diamonds" : "");
}

// One offer and what it should do. The function edits the expected snapshot and never touches the
// miner, so the expectation stays independent of the rules under test.
struct ShopCase {
  ItemID id;
  std::function<void(Powers&)> effect;
};

void PrintTo(const ShopCase& c, std::ostream* os) {
  *os << "item " << toInt(c.id);
}

class PowerUpRulesTest : public ::testing::Test {
protected:
  // Builds the least a shop item can act on: a level, and a miner with a cart, one tool, three
  // buttons and a time objective.
  void SetUp() override {
    eng::ScreenMetrics::reset();
    eng::Random::seed(7);
    level = Level::create();
    miner = Ozzard::create();
    car = MiningCar::create();
    // The link between miner and cart is set from both sides, since each call here names just one
    // direction.
    miner->setVehicle(car.get());
    car->setOwner(miner.get());
    tool = SmallDigTool::create();
    miner->addWeapon(tool.get());
    // The buttons start at 0, so one granted piece shows up as a count of 1.
    for (ItemID id : {ItemID::SmallBomb, ItemID::Pudding, ItemID::AntiToxic}) {
      miner->getButtonItems().pushBack(ChallengeObject::create(id, 0));
    }
    // Gives the miner a clock for the MoreTime case to raise.
    miner->getProgressChallenge()->addChallengeObj(
        ChallengeObject::create(ItemID::ChallengeTime, 60));
  }
  // The fixture's own references go first, then endFrame() closes the test as a frame of the game
  // would end.
  void TearDown() override {
    tool.reset();
    car.reset();
    miner.reset();
    level.reset();
    test::endFrame();
  }

  // Returns a plain pointer. A test that looks at an item after it may have left the level has to
  // wrap it in a RefPtr, as the prize and bomb tests do.
  template <typename T>
  T* place(float x, float y) {
    T* item = T::create();
    item->setPointOnMapXY(x, y);
    level->addItemObject(item);
    return item;
  }

  Powers powers() const {
    Powers p;
    p.smallBombs = miner->getQuanlityButtonItemByID(ItemID::SmallBomb);
    p.puddings = miner->getQuanlityButtonItemByID(ItemID::Pudding);
    p.antiToxics = miner->getQuanlityButtonItemByID(ItemID::AntiToxic);
    p.seconds = miner->getRemainingTime();
    p.clock = miner->getProgressChallenge()->getNowTargetOfObjByID(ItemID::ChallengeTime);
    p.strength = miner->getStrongValue();
    p.strong = miner->getIsStrong();
    p.tools = miner->getWeapons().size();
    // Assumes that the miner holds a tool, which SetUp() sees to.
    p.currentTool = miner->getNowWeapon()->getID();
    p.swingSpeed = tool->getWSpeed();
    p.cartSpeed = car->getSpeed();
    p.lucky = miner->getIsLucky();
    p.oil = miner->getIsOil();
    p.scaleItem = level->getIsScaleItem();
    p.cleanDiamond = level->getIsCleanDiamond();
    return p;
  }

  eng::RefPtr<Level> level;
  eng::RefPtr<Ozzard> miner;
  eng::RefPtr<MiningCar> car;
  eng::RefPtr<BaseWeapon> tool;
};

// Joins the miner and level of the fixture with a ShopCase, so each case starts from a fresh
// miner.
class LevelShopItemTest : public PowerUpRulesTest,
                          public ::testing::WithParamInterface<ShopCase> {};

// The expectation starts from the state before the purchase, so any field that the case leaves
// alone must come out unchanged.
TEST_P(LevelShopItemTest, EachItemStartsItsOwnEffectAndNoOther) {
  Powers expected = powers();
  GetParam().effect(expected);
  PowerUpRules::applyLevelShopItem(GetParam().id, *miner, level.get());
  EXPECT_EQ(powers(), expected);
}

// A null level is allowed: the miner's share of an effect still starts. For ScaleItem and
// CleanDiamond, which act on the level, the expected result is no change at all.
TEST_P(LevelShopItemTest, WithoutALevelOnlyTheMinersEffectsStart) {
  Powers expected = powers();
  GetParam().effect(expected);
  // Cleared after the case's edit, to undo what it may have set on the snapshot's level fields.
  expected.scaleItem = false;
  expected.cleanDiamond = false;
  PowerUpRules::applyLevelShopItem(GetParam().id, *miner, nullptr);
  EXPECT_EQ(powers(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Offers, LevelShopItemTest,
    ::testing::Values(ShopCase{ItemID::SmallBomb, [](Powers& p) { p.smallBombs += 1; }},
                      ShopCase{ItemID::Pudding, [](Powers& p) { p.puddings += 1; }},
                      ShopCase{ItemID::AntiToxic, [](Powers& p) { p.antiToxics += 1; }},
                      ShopCase{ItemID::MoreTime,
                               [](Powers& p) {
                                 // The remaining seconds and the objective's target rise by the
                                 // same 20, so the time already spent stays the same.
                                 p.seconds += 20;
                                 p.clock += 20;
                               }},
                      ShopCase{ItemID::ScaleItem, [](Powers& p) { p.scaleItem = true; }},
                      ShopCase{ItemID::Strength,
                               [](Powers& p) {
                                 // The bonus is added to the miner's strength, not multiplied, and
                                 // the flag is raised with it.
                                 p.strength += 120.0f;
                                 p.strong = true;
                               }},
                      ShopCase{ItemID::BigDigTool,
                               [](Powers& p) {
                                 // The big tool joins the small one instead of replacing it, and
                                 // is in use at once: one tool becomes two, with BigDig current.
                                 p.tools += 1;
                                 p.currentTool = WeaponID::BigDig;
                               }},
                      ShopCase{ItemID::FastWeapon, [](Powers& p) { p.swingSpeed *= 1.2f; }},
                      ShopCase{ItemID::FastVehicle, [](Powers& p) { p.cartSpeed *= 1.2f; }},
                      ShopCase{ItemID::CleanDiamond, [](Powers& p) { p.cleanDiamond = true; }},
                      ShopCase{ItemID::Lucky, [](Powers& p) { p.lucky = true; }},
                      ShopCase{ItemID::Oil, [](Powers& p) { p.oil = true; }},
                      // Offers whose effect is not the miner's to start, or no effect at all.
                      ShopCase{ItemID::BigBomb, [](Powers&) {}},
                      ShopCase{ItemID::Fever, [](Powers&) {}},
                      ShopCase{ItemID::HideObstacleItem, [](Powers&) {}},
                      ShopCase{ItemID::ChangeItem, [](Powers&) {}},
                      ShopCase{ItemID::Diamond, [](Powers&) {}}),
    [](const ::testing::TestParamInfo<ShopCase>& each) {
      // GoogleTest wants test names that are unique and made of letters and digits, so the name is
      // built from the item's number.
      return "Item" + std::to_string(toInt(each.param.id));
    });

TEST_F(PowerUpRulesTest, ABoughtBigToolIsTheMinersFromTheStart) {
  PowerUpRules::applyLevelShopItem(ItemID::BigDigTool, *miner, level.get());
  BaseWeapon* bought = miner->getNowWeapon();
  // Fatal on failure: if the small tool were still current, the checks below would look at the
  // wrong tool.
  ASSERT_NE(bought, tool.get());
  EXPECT_EQ(bought->getOwner(), miner.get());
  // The winding speed must already follow from the miner's strength divided by the tool's weight,
  // with no further call after the purchase.
  EXPECT_FLOAT_EQ(bought->getLengthSpeed(), miner->getStrongValue() / bought->getWeight());
}

// The small tool is no longer current when the speed-up comes, so this shows that the effect
// reaches tools not in use as well.
TEST_F(PowerUpRulesTest, ASpeedUpSpeedsEveryToolTheMinerHolds) {
  PowerUpRules::applyLevelShopItem(ItemID::BigDigTool, *miner, level.get());
  BaseWeapon* big = miner->getNowWeapon();
  // Both speeds are read after the big tool is bought and before the speed-up, so the factor of
  // 1.2 is measured alone.
  float bigSwing = big->getWSpeed();
  float smallSwing = tool->getWSpeed();
  PowerUpRules::applyLevelShopItem(ItemID::FastWeapon, *miner, level.get());
  EXPECT_FLOAT_EQ(big->getWSpeed(), bigSwing * 1.2f);
  EXPECT_FLOAT_EQ(tool->getWSpeed(), smallSwing * 1.2f);
}

struct PrizeCase {
  ItemID bonus;
  LevelEffect effect;
  bool fever;
  // Seconds on the hide timer right after the prize; 0 means that it is not running.
  float hiddenSeconds;
  // Visibility and presence are separate. Hiding leaves the stone in the level unseen, while
  // changing takes it out and leaves its own visible flag as it was.
  bool stoneVisible;
  bool stoneKept;
};

void PrintTo(const PrizeCase& c, std::ostream* os) {
  *os << "bonus " << toInt(c.bonus);
}

class LevelPrizeTest : public PowerUpRulesTest, public ::testing::WithParamInterface<PrizeCase> {};

TEST_P(LevelPrizeTest, EachBagPrizeActsOnTheWholeLevel) {
  const PrizeCase& c = GetParam();
  // Fever and change take the stone out of the level, yet it is asked for its visibility
  // afterwards, so the test keeps a reference.
  eng::RefPtr<BaseItem> stone(place<SmallStone>(300.0f, 300.0f));
  place<SmallGold>(500.0f, 300.0f);

  PowerUpRules::applyLevelPrize(toInt(c.bonus), *level);

  EXPECT_EQ(level->getAppliedEffect(), c.effect);
  EXPECT_EQ(level->getFeverIsHappening(), c.fever);
  // A fever starts with 30 seconds on its timer; for other prizes the timer must stay at 0.
  EXPECT_FLOAT_EQ(level->getFeverStopWathTime(), c.fever ? 30.0f : 0.0f);
  EXPECT_FLOAT_EQ(level->getHideObstacleItemsStopWatchTime(), c.hiddenSeconds);
  EXPECT_EQ(stone->getVisible(), c.stoneVisible);
  EXPECT_EQ(level->containsItem(stone.get()), c.stoneKept);
}

INSTANTIATE_TEST_SUITE_P(
    Prizes, LevelPrizeTest,
    ::testing::Values(
        // The fever sets every item aside for big gold.
        PrizeCase{ItemID::Fever, LevelEffect::Fever, true, 0.0f, false, false},
        PrizeCase{ItemID::HideObstacleItem, LevelEffect::Hide, false, 30.0f, false, true},
        // The change turns the stone into gold for good.
        PrizeCase{ItemID::ChangeItem, LevelEffect::Change, false, 0.0f, true, false},
        // Prizes the miner keeps for himself leave the level as it was.
        PrizeCase{ItemID::Laser, LevelEffect::None, false, 0.0f, true, true},
        PrizeCase{ItemID::ChallengeGold, LevelEffect::None, false, 0.0f, true, true}),
    [](const ::testing::TestParamInfo<PrizeCase>& each) {
      return "Bonus" + std::to_string(toInt(each.param.bonus));
    });

// What one bomb should do to a stone 70 from the hook, a stone 110 from it, and a mouse well
// outside the blast.
struct BombCase {
  ItemID bomb;
  bool nearBlown;
  bool farBlown;
  bool mouseScared;
};

void PrintTo(const BombCase& c, std::ostream* os) {
  *os << "bomb " << toInt(c.bomb);
}

class BombTest : public PowerUpRulesTest, public ::testing::WithParamInterface<BombCase> {};

TEST_P(BombTest, TheBombClearsItsReachAroundTheHook) {
  const BombCase& c = GetParam();
  eng::Vec2 hook(400.0f, 400.0f);
  // The two distances tell the bombs apart: the small one must clear 70 but not 110, the big one
  // both. They lie in different directions, right and below, so reach is not tested along one axis
  // alone.
  eng::RefPtr<BaseItem> near(place<SmallStone>(hook.x + 70.0f, hook.y));
  eng::RefPtr<BaseItem> far(place<SmallStone>(hook.x, hook.y - 110.0f));
  // 600 to the right and 200 up, about 632 from the hook, so a scare here comes from the big
  // bomb's effect on the level and not from the blast's reach.
  eng::RefPtr<BaseItem> mouse(place<Mouse>(1000.0f, 600.0f));

  PowerUpRules::applyBomb(c.bomb, hook, *level);

  EXPECT_EQ(!level->containsItem(near.get()), c.nearBlown);
  EXPECT_EQ(!level->containsItem(far.get()), c.farBlown);
  EXPECT_EQ(mouse->getIsScared(), c.mouseScared);
  // The explosion effect must appear exactly when the near stone is blown up; an item that is no
  // bomb must not set it off.
  EXPECT_EQ(level->getAppliedEffect() == LevelEffect::Explode, c.nearBlown);
}

// Pudding stands for an item that is not a bomb: nothing is cleared, nobody is scared and no
// effect is shown.
INSTANTIATE_TEST_SUITE_P(Bombs, BombTest,
                         ::testing::Values(BombCase{ItemID::SmallBomb, true, false, false},
                                           BombCase{ItemID::BigBomb, true, true, true},
                                           BombCase{ItemID::Pudding, false, false, false}),
                         [](const ::testing::TestParamInfo<BombCase>& each) {
                           return "Bomb" + std::to_string(toInt(each.param.bomb));
                         });

} // namespace
} // namespace ozz
