/*
 * Tests for the miner character, driven through an Ozzard with a digging tool and a car. A typical
 * test catches an item, updates frame by frame until the tool swings again, then checks gold,
 * strength, state and tool speed. Recording observers of both kinds write into one shared log, so
 * the order of notifications across them can be compared. The parameterised suites run strength
 * losses and random bag results from tables. Catching has to start from a swinging tool, because a
 * tap during a pull does not fire.
 */
#include "model/BaseCharacter.h"

#include "ModelTestSupport.h"
#include "base/Random.h"
#include "base/ScreenMetrics.h"
#include "data/ProbabilityItem.h"
#include "model/DrillerTool.h"
#include "model/MiningCar.h"
#include "model/Ozzard.h"
#include "model/SmallDigTool.h"
#include "model/items/BigGold.h"
#include "model/items/BigStone.h"
#include "model/items/ChapterItem.h"
#include "model/items/Diamond.h"
#include "model/items/DragonTarget.h"
#include "model/items/GoblinGold.h"
#include "model/items/RandomItem.h"
#include "model/items/ThiefMouse.h"
#include "model/items/ToxicGold.h"
#include "model/items/WeaponItem.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>

namespace ozz {
namespace {

using test::NotificationLog;
using test::RecordingCharacterObserver;
using test::RecordingGoblinObserver;

// One step of a 60 Hz clock, so 120 updates stand for two seconds of game time.
constexpr float Frame = 1.0f / 60.0f;

// Builds the text a recording observer logs, for example "scene:1" for observer name "scene" and
// code 1. The format has to match theirs exactly, since logs are compared as strings.
std::string code(const char* who, int value) {
  return std::string(who) + ":" + std::to_string(value);
}

// Holds a miner, car and tool linked the way a level needs them, with progress counts at zero and
// the clock at 60 seconds. Tests that need other strength, touches or buttons change this base
// state themselves.
class BaseCharacterTest : public ::testing::Test {
protected:
  void SetUp() override {
    eng::ScreenMetrics::reset();
    // A fixed seed makes random bag draws and swing angles repeat from run to run.
    eng::Random::seed(99);
    miner = Ozzard::create();
    car = MiningCar::create();
    car->setPointOnMap({640.0f, 633.6f});
    miner->setVehicle(car.get());
    car->setOwner(miner.get());
    tool = SmallDigTool::create();
    miner->addWeapon(tool.get());
    LevelChallenge* progress = miner->getProgressChallenge();
    // Progress is read per listed objective, so the ones the tests look up are entered here with a
    // count of 0. ChallengeTouches is left to the touch test.
    for (ItemID id : {ItemID::ChallengeTime, ItemID::ChallengeGold, ItemID::BigGold,
                      ItemID::Diamond, ItemID::DragonTarget}) {
      progress->addChallengeObj(ChallengeObject::create(id, 0));
    }
    // Matches the miner's own 60 seconds at the start. The two counts are separate, and the
    // MoreTime case compares them after both have run down and been raised.
    progress->setTargetOfObjByID(ItemID::ChallengeTime, 60);
    observer = eng::makeRef<RecordingCharacterObserver>(&log, "scene");
    goblins = eng::makeRef<RecordingGoblinObserver>(&log, "goblin");
    miner->registerObserver(observer.get());
    miner->registerGoblinObserver(goblins.get());
  }
  // The references go before endFrame, so objects waiting for the end of the frame can be released
  // inside the test that made them.
  void TearDown() override {
    observer.reset();
    goblins.reset();
    tool.reset();
    car.reset();
    miner.reset();
    test::endFrame();
  }

  // The hook meets the item as a physics contact would deliver it.
  void catchItem(BaseItem* item) {
    // The shot comes first because a contact counts for a tool that is shooting. The length of 400
    // then gives the pull some distance to wind back, and the item must be told of its catch
    // before the miner handles the collision.
    miner->touchOnMap();
    miner->getNowWeapon()->setNowLength(400.0f);
    item->setItemState(ItemStateNormal);
    item->performBeCatchedByWeapon(miner->getNowWeapon());
    miner->collisionWeaponWithItem(item);
  }

  // Updates until the current tool swings again, or returns at once if it already does. Reaching
  // maxFrames is not reported here; 20000 frames are about 333 seconds, and the caller's own
  // checks have to notice an unfinished pull.
  void windIn(int maxFrames = 20000) {
    BaseWeapon* weapon = miner->getNowWeapon();
    for (int i = 0; i < maxFrames && weapon->getNowState() != WeaponState::Swinging; ++i) {
      miner->update(Frame);
      // Read again after each update, because a pull that delivers a new tool changes which one is
      // current.
      weapon = miner->getNowWeapon();
    }
  }

  int gold() const {
    return miner->getProgressChallenge()->getNowTargetOfObjByID(ItemID::ChallengeGold);
  }

  void addButton(ItemID id, int quantity) {
    miner->getButtonItems().pushBack(ChallengeObject::create(id, quantity));
  }

  // Leaves a single entry with rate 1 in both the normal and the lucky column, so the draw is
  // certain whatever the miner's luck.
  void onlyOutcome(ItemID id, bool reuse = true) {
    miner->getProbabilityItems().clear();
    miner->getProbabilityItems().pushBack(ProbabilityItem::create(id, 1.0f, 1.0f, reuse));
  }

  // Declared first and so destroyed last: the observers keep a pointer to it.
  NotificationLog log;
  eng::RefPtr<Ozzard> miner;
  eng::RefPtr<MiningCar> car;
  eng::RefPtr<BaseWeapon> tool;
  eng::RefPtr<RecordingCharacterObserver> observer;
  eng::RefPtr<RecordingGoblinObserver> goblins;
};

// Hat and shirt together lift the strength from 600 to 780. The shirt is set twice to show that
// wearing the same one again does not add its bonus a second time. A tool added afterwards takes
// the raised strength at once: 780 / 70.
TEST_F(BaseCharacterTest, DressUpAddsToTheStrengthAndTheToolSpeed) {
  eng::RefPtr<Ozzard> dressed(Ozzard::create());
  dressed->setHatState(HatState::Sheriff);
  dressed->setShirtState(ShirtState::Warrior);
  dressed->setShirtState(ShirtState::Warrior);
  EXPECT_FLOAT_EQ(dressed->getStrongValue(), 780.0f);
  eng::RefPtr<BaseWeapon> small(SmallDigTool::create());
  dressed->addWeapon(small.get());
  EXPECT_FLOAT_EQ(small->getLengthSpeed(), 780.0f / 70.0f);
  EXPECT_EQ(dressed->getID(), CharacterID::Ozzard);
}

// The value 7 lies outside the bonus table, and the strength must stay at the base of 600 instead
// of reading past the end.
TEST_F(BaseCharacterTest, OutOfTableDressUpAddsNothing) {
  eng::RefPtr<Ozzard> dressed(Ozzard::create());
  dressed->setHatState(static_cast<HatState>(7));
  EXPECT_FLOAT_EQ(dressed->getStrongValue(), 600.0f);
}

// Pull speed is strength divided by the tool's 70 plus the load. With a 500 stone that is 600 /
// 570; at strength 1140 the same load gives 1140 / 570 = 2. Once the stone is delivered the
// divisor falls back to 70.
TEST_F(BaseCharacterTest, PullSpeedFollowsLoadAndStrength) {
  EXPECT_FLOAT_EQ(tool->getLengthSpeed(), 600.0f / 70.0f);
  BigStone* stone = BigStone::create();
  stone->setWeight(500.0f);
  catchItem(stone);
  EXPECT_EQ(tool->getItemOnHook(), stone);
  EXPECT_FLOAT_EQ(tool->getLengthSpeed(), 600.0f / 570.0f);
  EXPECT_EQ(miner->getNowState(), CharacterState::PullingHeavy);
  miner->setStrongValue(1140.0f);
  miner->updateStrongValue();
  EXPECT_FLOAT_EQ(tool->getLengthSpeed(), 2.0f);
  windIn();
  EXPECT_FLOAT_EQ(tool->getLengthSpeed(), 1140.0f / 70.0f);
}

// Three cases where a tap must leave the tool as it is: during a pull, while the miner is stunned,
// and in a touch level with no touches left.
TEST_F(BaseCharacterTest, TapsThatMustNotFire) {
  miner->touchOnMap();
  ASSERT_EQ(tool->getNowState(), WeaponState::Shooting);
  miner->collisionWeaponWithScreen();
  ASSERT_EQ(tool->getNowState(), WeaponState::Pulling);
  miner->touchOnMap();
  EXPECT_EQ(tool->getNowState(), WeaponState::Pulling);
  windIn();

  miner->setNowState(CharacterState::Stunned);
  miner->touchOnMap();
  EXPECT_EQ(tool->getNowState(), WeaponState::Swinging);
  // The stun lasts two seconds, or 120 frames; one more covers rounding in the summed float time.
  for (int i = 0; i < 121; ++i) {
    miner->update(Frame);
  }
  EXPECT_EQ(miner->getNowState(), CharacterState::Normal);

  miner->setPlayByTouches(true);
  miner->setRemainingTouches(0);
  miner->touchOnMap();
  EXPECT_EQ(tool->getNowState(), WeaponState::Swinging);
}

TEST_F(BaseCharacterTest, TouchLevelsSpendOneTouchPerShot) {
  miner->getProgressChallenge()->addChallengeObj(
      ChallengeObject::create(ItemID::ChallengeTouches, 2));
  miner->setPlayByTouches(true);
  miner->setRemainingTouches(2);
  // Records that the car is meant to be moving. The shot stops it, and the end of the pull sets it
  // going again.
  miner->setVehicleMoving(true);
  car->setNowState(VehicleState::Moving);
  miner->touchOnMap();
  EXPECT_EQ(miner->getRemainingTouches(), 1);
  EXPECT_EQ(miner->getProgressChallenge()->getNowTargetOfObjByID(ItemID::ChallengeTouches), 1);
  EXPECT_EQ(car->getNowState(), VehicleState::Stopped);
  EXPECT_EQ(miner->getNowState(), CharacterState::Shooting);
  // No clock runs in a touch level.
  for (int i = 0; i < 120; ++i) {
    miner->update(Frame);
  }
  EXPECT_EQ(miner->getRemainingTime(), 60);
  windIn();
  EXPECT_EQ(car->getNowState(), VehicleState::Moving);
}

// Fractions of a second are carried over: 0.5 + 0.6 passes one second, so the clock drops from 2
// to 1 and the progress entry from 60 to 59. The check is requested when the clock reaches zero,
// and further updates do not take it below.
TEST_F(BaseCharacterTest, ClockCountsOneSecondAtATimeAndAsksForTheCheckAtZero) {
  miner->setRemainingTime(2);
  miner->update(0.5f);
  miner->update(0.6f);
  EXPECT_EQ(miner->getRemainingTime(), 1);
  EXPECT_EQ(miner->getProgressChallenge()->getNowTargetOfObjByID(ItemID::ChallengeTime), 59);
  log.clear();
  // A long frame still counts a single second.
  miner->update(5.0f);
  EXPECT_EQ(miner->getRemainingTime(), 0);
  EXPECT_EQ(log, (NotificationLog{code("scene", CharacterUpdateFlag::CheckMission)}));
  miner->update(5.0f);
  EXPECT_EQ(miner->getRemainingTime(), 0);
}

// The return value says whether the mission was judged, not whether it was passed. With time left
// it is false and nobody is notified. The second miner has used up its touches but collected no
// gold, so it gets true together with a failed mission.
TEST_F(BaseCharacterTest, MissionIsJudgedOnlyOnceTimeOrTouchesAreUsedUp) {
  LevelChallenge* target = LevelChallenge::create();
  target->addChallengeObj(ChallengeObject::create(ItemID::ChallengeGold, 100));
  miner->getProgressChallenge()->setTargetOfObjByID(ItemID::ChallengeGold, 150);
  log.clear();
  EXPECT_FALSE(miner->checkLevelMission(target));
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(miner->getPassMission());

  miner->setRemainingTime(0);
  EXPECT_TRUE(miner->checkLevelMission(target));
  EXPECT_TRUE(miner->getPassMission());
  EXPECT_EQ(log, (NotificationLog{code("scene", CharacterUpdateFlag::MissionChecked)}));

  eng::RefPtr<Ozzard> touches(Ozzard::create());
  touches->setPlayByTouches(true);
  touches->setRemainingTouches(1);
  EXPECT_FALSE(touches->checkLevelMission(target));
  touches->setRemainingTouches(0);
  EXPECT_TRUE(touches->checkLevelMission(target));
  EXPECT_FALSE(touches->getPassMission());
}

// A carried item pays along with its carrier: 50 for the mouse plus 600 for the diamond is booked
// as one bonus of 650. The diamond also counts towards its own objective.
TEST_F(BaseCharacterTest, DeliveredGoldIsBookedWithItsCountsAndCarriedItem) {
  ThiefMouse* mouse = ThiefMouse::create();
  mouse->setGoldValue(50.0f);
  Diamond* diamond = Diamond::create();
  diamond->setGoldValue(600.0f);
  mouse->performCatch(diamond);
  catchItem(mouse);
  log.clear();
  windIn();
  EXPECT_EQ(gold(), 650);
  EXPECT_EQ(miner->getProgressChallenge()->getNowTargetOfObjByID(ItemID::Diamond), 1);
  int id = 0;
  int amount = 0;
  miner->getBonusJustPull(id, amount);
  // The same bonus id that the bag table expects for BonusGold and LoseGold.
  EXPECT_EQ(id, 502);
  EXPECT_EQ(amount, 650);
  EXPECT_EQ(tool->getItemOnHook(), nullptr);
  EXPECT_EQ(miner->getNowState(), CharacterState::Normal);
  // The tool reports the pull, then the miner books it and asks for the check.
  NotificationLog expected{code("scene", CharacterUpdateFlag::BonusPulled),
                           code("scene", CharacterUpdateFlag::StateChanged),
                           code("scene", CharacterUpdateFlag::CheckMission)};
  EXPECT_EQ(log, expected);
}

// The first contact ends the shot and turns the tool to pulling. Later contacts in that shot must
// neither count the target again nor put the gold on the hook.
TEST_F(BaseCharacterTest, OneShotCountsOneContact) {
  DragonTarget* target = DragonTarget::create();
  miner->touchOnMap();
  miner->getNowWeapon()->setNowLength(300.0f);
  miner->collisionWeaponWithItem(target);
  // The same body delivers more contact-begins in the same step.
  miner->collisionWeaponWithItem(target);
  BigGold* gold = BigGold::create();
  gold->setItemState(ItemStateCatched);
  miner->collisionWeaponWithItem(gold);
  EXPECT_EQ(miner->getProgressChallenge()->getNowTargetOfObjByID(ItemID::DragonTarget), 1);
  EXPECT_EQ(tool->getItemOnHook(), nullptr);
  EXPECT_EQ(tool->getNowState(), WeaponState::Pulling);
}

TEST_F(BaseCharacterTest, RelicSetsItsFlag) {
  catchItem(ChapterItem::create());
  windIn();
  EXPECT_TRUE(miner->getDidCollectChapterItem());
}

TEST_F(BaseCharacterTest, GoblinAttacksAfterTheGoldIsCountedAndStunsTheMiner) {
  GoblinGold* gold = GoblinGold::create();
  gold->setGoldValue(200.0f);
  // Far longer than the pull takes, so the goblin is still on the gold at delivery and the wire is
  // not cut on the way.
  gold->setTimeBeforeCutWire(100.0f);
  catchItem(gold);
  log.clear();
  windIn();
  // The local variable gold hides the fixture method, hence the explicit this.
  EXPECT_EQ(this->gold(), 200);
  EXPECT_EQ(miner->getNowState(), CharacterState::Stunned);
  // One StateChanged follows the attack: the miner goes straight to Stunned without reporting
  // Normal in between.
  NotificationLog expected{code("scene", CharacterUpdateFlag::BonusPulled),
                           code("scene", CharacterUpdateFlag::GoblinAttack),
                           code("scene", CharacterUpdateFlag::StateChanged),
                           code("scene", CharacterUpdateFlag::CheckMission)};
  EXPECT_EQ(log, expected);

  float angle = tool->getNowAngle();
  // One frame short of two seconds. The miner must still be stunned and the tool's angle frozen;
  // two more frames end the stun, and the swing resumes on the one after.
  for (int i = 0; i < 119; ++i) {
    miner->update(Frame);
  }
  EXPECT_EQ(tool->getNowAngle(), angle);
  EXPECT_EQ(miner->getNowState(), CharacterState::Stunned);
  miner->update(Frame);
  miner->update(Frame);
  EXPECT_EQ(miner->getNowState(), CharacterState::Normal);
  miner->update(Frame);
  EXPECT_NE(tool->getNowAngle(), angle);
}

TEST_F(BaseCharacterTest, WireCutTellsTheGoblinObserversWithTheLostItem) {
  // The lost item can be read from the miner just while the notification runs and is null again
  // afterwards, so the probe has to fetch it inside the callback.
  class MissedItemProbe : public GoblinObserver {
  public:
    void updateGoblin(int code) override {
      if (code == GoblinUpdateFlag::ItemMissed) {
        seen = miner->getmissedItem();
      }
    }
    BaseCharacter* miner = nullptr;
    BaseItem* seen = nullptr;
  };
  auto probe = eng::makeRef<MissedItemProbe>();
  probe->miner = miner.get();
  miner->registerGoblinObserver(probe.get());
  GoblinGold* gold = GoblinGold::create();
  // At this weight the speed is only 600 / 2070, which keeps the load on the wire past the half
  // second. Forty frames, about 0.67 seconds, then reach the cut with some margin.
  gold->setWeight(2000.0f);
  gold->setTimeBeforeCutWire(0.5f);
  catchItem(gold);
  for (int i = 0; i < 40; ++i) {
    miner->update(Frame);
  }
  EXPECT_EQ(probe->seen, gold);
  EXPECT_EQ(miner->getmissedItem(), nullptr);
  EXPECT_EQ(tool->getItemOnHook(), nullptr);
  EXPECT_FLOAT_EQ(tool->getLengthSpeed(), 600.0f / 70.0f);
  EXPECT_EQ(log.back(), code("goblin", GoblinUpdateFlag::ItemMissed));
}

// Feeding the goblin takes it off the gold and clears the tool's countdown. The 60 frames
// afterwards run well past the 0.5 second limit, and the load must still be on the hook. A second
// use fails because the one pudding is spent.
TEST_F(BaseCharacterTest, PuddingFeedsTheGoblin) {
  addButton(ItemID::Pudding, 1);
  GoblinGold* gold = GoblinGold::create();
  gold->setWeight(2000.0f);
  gold->setTimeBeforeCutWire(0.5f);
  catchItem(gold);
  EXPECT_TRUE(miner->useButtonItem(0));
  EXPECT_FALSE(gold->getHaveGoblin());
  EXPECT_EQ(miner->getQuanlityButtonItemByID(ItemID::Pudding), 0);
  EXPECT_EQ(miner->getNowState(), CharacterState::ThrowingCheese);
  EXPECT_FLOAT_EQ(tool->getGoblinCountdown(), 0.0f);
  EXPECT_FALSE(miner->useButtonItem(0));
  for (int i = 0; i < 60; ++i) {
    miner->update(Frame);
  }
  EXPECT_EQ(tool->getItemOnHook(), gold);
}

// With an empty hook the button still answers true but no bomb is spent. Indexes outside the list,
// here 1 and -1 with a single entry, answer false.
TEST_F(BaseCharacterTest, BombIsUsedOnlyOnAHookedLoad) {
  addButton(ItemID::SmallBomb, 2);
  EXPECT_TRUE(miner->useButtonItem(0));
  EXPECT_EQ(miner->getQuanlityButtonItemByID(ItemID::SmallBomb), 2);
  EXPECT_FALSE(miner->useButtonItem(1));
  EXPECT_FALSE(miner->useButtonItem(-1));

  // Like the missed item, the button item in use is set during the callback and null once
  // useButtonItem returns, so its id is copied here.
  class BombProbe : public GoblinObserver {
  public:
    void updateGoblin(int code) override {
      if (code == GoblinUpdateFlag::BombUsed && miner->getUsingButtonItem() != nullptr) {
        bomb = miner->getUsingButtonItem()->getID();
      }
    }
    BaseCharacter* miner = nullptr;
    ItemID bomb = ItemID::None;
  };
  auto probe = eng::makeRef<BombProbe>();
  probe->miner = miner.get();
  miner->registerGoblinObserver(probe.get());
  BigStone* stone = BigStone::create();
  stone->setWeight(700.0f);
  catchItem(stone);
  log.clear();
  EXPECT_TRUE(miner->useButtonItem(0));
  EXPECT_EQ(probe->bomb, ItemID::SmallBomb);
  EXPECT_EQ(miner->getUsingButtonItem(), nullptr);
  EXPECT_EQ(miner->getQuanlityButtonItemByID(ItemID::SmallBomb), 1);
  EXPECT_EQ(tool->getItemOnHook(), nullptr);
  EXPECT_EQ(tool->getNowState(), WeaponState::Pulling);
  EXPECT_FLOAT_EQ(tool->getLengthSpeed(), 600.0f / 70.0f);
  EXPECT_EQ(miner->getNowState(), CharacterState::ThrowingBomb);
  NotificationLog expected{code("scene", CharacterUpdateFlag::ButtonItemUsed),
                           code("goblin", GoblinUpdateFlag::BombUsed),
                           code("scene", CharacterUpdateFlag::StateChanged)};
  EXPECT_EQ(log, expected);
}

// An item with no button action answers false and keeps its quantity. A quantity of -1 means the
// item is not listed, as opposed to 0 for used up, and increasing an unlisted item does not add an
// entry.
TEST_F(BaseCharacterTest, UnknownButtonAnswersFalse) {
  addButton(ItemID::MoreTime, 3);
  EXPECT_FALSE(miner->useButtonItem(0));
  EXPECT_EQ(miner->getQuanlityButtonItemByID(ItemID::MoreTime), 3);
  EXPECT_EQ(miner->getQuanlityButtonItemByID(ItemID::BigBomb), -1);
  miner->increaseButtonItemByID(ItemID::BigBomb, 1);
  EXPECT_EQ(miner->getQuanlityButtonItemByID(ItemID::BigBomb), -1);
}

// One row of the loss table. The percent is taken from the base strength of 600, not from the
// current strength, and the result may not fall below 120.
struct StrengthCase {
  const char* name;
  float strength;
  int source; // 0 poison gold, 1 spider web, 2 poison web
  float percent;
  bool oil;
  float expectedStrength;
  float expectedLoss;
};

// GoogleTest finds this by argument lookup, so it has to stay in the same namespace as the struct.
// It puts the readable name into failure output.
void PrintTo(const StrengthCase& c, std::ostream* os) {
  *os << c.name;
}

class StrengthLossTest : public ::testing::TestWithParam<StrengthCase> {
protected:
  void TearDown() override { test::endFrame(); }
};

// Poison and spider web are applied twice to show that a repeat takes nothing more. The recorded
// loss is what was really taken after the floor: strength 150 less 180 stops at 120, so the loss
// is 30, and giving back 30 restores 150.
TEST_P(StrengthLossTest, LossIsFromTheBaseFlooredAndGivenBackExactly) {
  const StrengthCase& c = GetParam();
  eng::RefPtr<Ozzard> miner(Ozzard::create());
  eng::RefPtr<BaseWeapon> tool(SmallDigTool::create());
  miner->addWeapon(tool.get());
  miner->setStrongValue(c.strength);
  miner->setIsOil(c.oil);
  float loss = 0.0f;
  switch (c.source) {
  case 0:
    miner->affectedByToxic(c.percent);
    miner->affectedByToxic(c.percent);
    loss = miner->getLostStrongValue();
    break;
  case 1:
    miner->affectedBySpiderGrid(c.percent);
    miner->affectedBySpiderGrid(c.percent);
    loss = miner->getLostStrongValueBySpiderGrid();
    break;
  default:
    miner->affectedByPoisonGrid(c.percent);
    loss = miner->getLostStrongValueByPoisonGrid();
    break;
  }
  EXPECT_FLOAT_EQ(miner->getStrongValue(), c.expectedStrength) << c.name;
  EXPECT_FLOAT_EQ(loss, c.expectedLoss) << c.name;
  EXPECT_FLOAT_EQ(tool->getLengthSpeed(), c.expectedStrength / 70.0f) << c.name;
  // All three recoveries run in each case, so a source that took nothing must also give nothing
  // back.
  miner->recoveredFromToxic();
  miner->recoveredFromSpiderGrid();
  miner->recoveredFromPoisonGrid();
  EXPECT_FLOAT_EQ(miner->getStrongValue(), c.strength) << c.name;
}

// Oil takes 25 points off a web's percentage and cannot turn it negative: 80 becomes 55, a loss of
// 330, while 20 becomes no loss at all. The strong miner shows the fixed base: half of 600 is lost
// from 900, leaving 600.
INSTANTIATE_TEST_SUITE_P(
    Cases, StrengthLossTest,
    ::testing::Values(StrengthCase{"poison", 600.0f, 0, 30.0f, false, 420.0f, 180.0f},
                      StrengthCase{"poison floored", 150.0f, 0, 30.0f, false, 120.0f, 30.0f},
                      StrengthCase{"spider web", 600.0f, 1, 50.0f, false, 300.0f, 300.0f},
                      StrengthCase{"oil beats a weak web", 600.0f, 1, 20.0f, true, 600.0f, 0.0f},
                      StrengthCase{"oil softens a web", 600.0f, 2, 80.0f, true, 270.0f, 330.0f},
                      StrengthCase{"web floored", 300.0f, 2, 80.0f, false, 120.0f, 180.0f},
                      StrengthCase{"strong miner", 900.0f, 1, 50.0f, false, 600.0f, 300.0f}));

// A healthy miner keeps the antidote even though the button answers true. Two poisoned loads in a
// row cost 180 once, not twice, and the cure brings the strength back to 600.
TEST_F(BaseCharacterTest, PoisonedGoldPoisonsOnceAndAntiToxicCures) {
  addButton(ItemID::AntiToxic, 1);
  EXPECT_TRUE(miner->useButtonItem(0));
  EXPECT_EQ(miner->getQuanlityButtonItemByID(ItemID::AntiToxic), 1);
  catchItem(ToxicGold::create());
  windIn();
  EXPECT_TRUE(miner->getIsToxic());
  EXPECT_FLOAT_EQ(miner->getStrongValue(), 420.0f);
  catchItem(ToxicGold::create());
  windIn();
  EXPECT_FLOAT_EQ(miner->getStrongValue(), 420.0f);
  log.clear();
  EXPECT_TRUE(miner->useButtonItem(0));
  EXPECT_FALSE(miner->getIsToxic());
  EXPECT_TRUE(miner->getUsedAntiToxic());
  EXPECT_FLOAT_EQ(miner->getStrongValue(), 600.0f);
  EXPECT_EQ(log, (NotificationLog{code("scene", CharacterUpdateFlag::ToxicChanged)}));
}

TEST_F(BaseCharacterTest, ToolPickUpBringsADrillerAndThePullingToolLetsGo) {
  // Set before the pick-up, so that the new driller has to come with a laser.
  miner->setLevelLaser(true);
  catchItem(WeaponItem::create());
  windIn();
  ASSERT_EQ(miner->getWeapons().size(), 2u);
  BaseWeapon* driller = miner->getNowWeapon();
  EXPECT_EQ(driller->getID(), WeaponID::Driller);
  EXPECT_EQ(driller->getOwner(), miner.get());
  EXPECT_NE(driller->getLaser(), nullptr);
  EXPECT_EQ(driller->getItemOnHook(), nullptr);
  EXPECT_EQ(tool->getItemOnHook(), nullptr);
  EXPECT_EQ(tool->getNowState(), WeaponState::Swinging);
  // The driller's own share of the divisor is 50 where the small tool has 70.
  EXPECT_FLOAT_EQ(driller->getLengthSpeed(), 600.0f / 50.0f);
  EXPECT_NE(std::find(log.begin(), log.end(), code("scene", CharacterUpdateFlag::WeaponGained)),
            log.end());
}

TEST_F(BaseCharacterTest, ADrillerFromAPickUpStartsItsSwingAtARandomAngle) {
  // A new tool stands at its lowest angle until the pull that brought it ends;
  // each pick-up in a row brings one more.
  std::set<float> starts;
  // windIn stops as soon as the new driller swings, so the angle read here is the one its swing
  // starts from. Each later pick-up is caught with the driller from the round before.
  for (int pickUp = 0; pickUp < 4; ++pickUp) {
    catchItem(WeaponItem::create());
    windIn();
    BaseWeapon* driller = miner->getNowWeapon();
    ASSERT_EQ(driller->getID(), WeaponID::Driller);
    EXPECT_EQ(driller->getNowState(), WeaponState::Swinging);
    EXPECT_GE(driller->getNowAngle(), driller->getMinAngle());
    EXPECT_LE(driller->getNowAngle(), driller->getMaxAngle());
    starts.insert(driller->getNowAngle());
  }
  EXPECT_EQ(starts.size(), 4u) << "the drillers start their swing at the same angle";
  EXPECT_EQ(starts.count(miner->getNowWeapon()->getMinAngle()), 0u);
}

// The extra reference keeps the tool alive past its miner. Its owner must then be null, and a pull
// with no owner has to end in Idle on update.
TEST_F(BaseCharacterTest, ToolsLetGoOfAMinerThatIsGone) {
  eng::RefPtr<BaseWeapon> kept(tool);
  tool.reset();
  miner.reset();
  test::endFrame();
  EXPECT_EQ(kept->getOwner(), nullptr);
  kept->setNowState(WeaponState::Pulling);
  kept->update(10.0f);
  EXPECT_EQ(kept->getNowState(), WeaponState::Idle);
}

// One bag result with what it must report. A bonusID of -1 stands for no bonus id, and a sceneCode
// of 0 means that no scene notification is checked.
struct BagCase {
  ItemID result;
  int bonusID;
  int sceneCode;
};

void PrintTo(const BagCase& c, std::ostream* os) {
  *os << "result " << toInt(c.result);
}

// Adds a parameter to the existing fixture, which is why it uses WithParamInterface and not
// TestWithParam, whose Test base would clash with the one already inherited.
class RandomBagTest : public BaseCharacterTest, public ::testing::WithParamInterface<BagCase> {};

TEST_P(RandomBagTest, EachResultActsAndReportsItself) {
  const BagCase& c = GetParam();
  // The buttons are listed with quantity 0 because a gain raises existing entries but does not
  // create them.
  addButton(ItemID::SmallBomb, 0);
  addButton(ItemID::Pudding, 0);
  addButton(ItemID::AntiToxic, 0);
  onlyOutcome(c.result);
  // Gives LoseGold something to take, and lets the default case show that the gold stays
  // untouched.
  miner->getProgressChallenge()->setTargetOfObjByID(ItemID::ChallengeGold, 100);
  catchItem(RandomItem::create());
  log.clear();
  windIn();
  int id = 0;
  int amount = 0;
  miner->getBonusJustPull(id, amount);
  EXPECT_EQ(id, c.bonusID);
  auto first = std::find(log.begin(), log.end(), code("goblin", GoblinUpdateFlag::BonusPulled));
  ASSERT_NE(first, log.end());
  if (c.sceneCode != 0) {
    ASSERT_NE(first, log.begin());
    // The scene has to hear of the result directly before the goblin observers do.
    EXPECT_EQ(*(first - 1), code("scene", c.sceneCode));
  }
  switch (c.result) {
  case ItemID::SmallBomb:
  case ItemID::Pudding:
  case ItemID::AntiToxic:
    EXPECT_EQ(miner->getQuanlityButtonItemByID(c.result), 1);
    break;
  case ItemID::MoreTime:
    // The clock went on during the pull: 20 more seconds, a few spent.
    EXPECT_GT(miner->getRemainingTime(), 70);
    EXPECT_EQ(miner->getProgressChallenge()->getNowTargetOfObjByID(ItemID::ChallengeTime),
              miner->getRemainingTime());
    break;
  case ItemID::Strength:
    EXPECT_FLOAT_EQ(miner->getStrongValue(), 900.0f);
    EXPECT_TRUE(miner->getIsStrong());
    EXPECT_FLOAT_EQ(tool->getLengthSpeed(), 900.0f / 70.0f);
    break;
  case ItemID::FastWeapon:
    EXPECT_FLOAT_EQ(tool->getWSpeed(), 1.2f);
    break;
  case ItemID::FastVehicle:
    EXPECT_FLOAT_EQ(car->getSpeed(), 2.4f);
    break;
  case ItemID::Laser:
    EXPECT_TRUE(miner->getLevelLaser());
    EXPECT_NE(tool->getLaser(), nullptr);
    break;
  case ItemID::BonusGold:
    EXPECT_EQ(amount % 10, 0);
    EXPECT_GE(amount, 200);
    EXPECT_LE(amount, 500);
    EXPECT_EQ(gold(), 100 + amount);
    break;
  case ItemID::LoseGold:
    EXPECT_EQ(amount, -100);
    EXPECT_EQ(gold(), 0);
    break;
  default:
    EXPECT_EQ(amount, 0);
    EXPECT_EQ(gold(), 100);
    break;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Results, RandomBagTest,
    ::testing::Values(BagCase{ItemID::SmallBomb, 201, 64}, BagCase{ItemID::Pudding, 203, 64},
                      BagCase{ItemID::AntiToxic, 204, 64}, BagCase{ItemID::MoreTime, 501, 64},
                      BagCase{ItemID::Strength, 207, 64}, BagCase{ItemID::FastWeapon, 209, 64},
                      BagCase{ItemID::FastVehicle, -1, 64}, BagCase{ItemID::Fever, 213, 64},
                      BagCase{ItemID::HideObstacleItem, 217, 64},
                      BagCase{ItemID::ChangeItem, 219, 64}, BagCase{ItemID::Laser, 218, 64},
                      BagCase{ItemID::BonusGold, 502, 64}, BagCase{ItemID::LoseGold, 502, 64},
                      BagCase{ItemID::Diamond, -1, 0}),
    [](const ::testing::TestParamInfo<BagCase>& each) {
      // Test names may hold only letters, digits and underscores and must be unique, so the name
      // is built from the result's number, which differs in each row.
      return "Result" + std::to_string(toInt(each.param.result));
    });

// The loss is capped at the collected gold: with 150 in hand the bonus reads -150 and the total
// ends at 0, not below.
TEST_F(BaseCharacterTest, GoldLossTakesNoMoreThanWasCollected) {
  onlyOutcome(ItemID::LoseGold);
  miner->getProgressChallenge()->setTargetOfObjByID(ItemID::ChallengeGold, 150);
  catchItem(RandomItem::create());
  windIn();
  EXPECT_EQ(gold(), 0);
  int id = 0;
  int amount = 0;
  miner->getBonusJustPull(id, amount);
  EXPECT_EQ(amount, -150);
}

TEST_F(BaseCharacterTest, OneTimeOutcomeIsDrawnOnceThenNeverAgain) {
  miner->getProbabilityItems().pushBack(
      ProbabilityItem::create(ItemID::BonusGold, 1000.0f, 1000.0f, false));
  miner->getProbabilityItems().pushBack(
      ProbabilityItem::create(ItemID::MoreTime, 1.0f, 1.0f, true));
  int bonusGold = 0;
  for (int i = 0; i < 20; ++i) {
    catchItem(RandomItem::create());
    windIn();
    int id = 0;
    int amount = 0;
    miner->getBonusJustPull(id, amount);
    bonusGold += id == 502 ? 1 : 0;
  }
  EXPECT_EQ(bonusGold, 1);
  ProbabilityItem* used = miner->getProbabilityItems()[0];
  EXPECT_FLOAT_EQ(used->getNormalRate(), 0.0f);
  EXPECT_FLOAT_EQ(used->getLuckyRate(), 0.0f);
  EXPECT_FLOAT_EQ(miner->getProbabilityItems()[1]->getNormalRate(), 1.0f);
}

// Weights and ids are two parallel lists in the order the entries were added. Luck swaps the
// column the weights come from and leaves the ids alone.
TEST_F(BaseCharacterTest, LuckUsesTheLuckyRates) {
  miner->getProbabilityItems().pushBack(ProbabilityItem::create(ItemID::Fever, 1.0f, 0.0f, true));
  miner->getProbabilityItems().pushBack(ProbabilityItem::create(ItemID::Laser, 0.0f, 1.0f, true));
  EXPECT_EQ(miner->getRandomWeightList(), (std::vector<float>{1.0f, 0.0f}));
  miner->setIsLucky(true);
  EXPECT_EQ(miner->getRandomWeightList(), (std::vector<float>{0.0f, 1.0f}));
  EXPECT_EQ(miner->getRandomItemIDList(), (std::vector<ItemID>{ItemID::Fever, ItemID::Laser}));
}

// With no outcomes to draw from, the goblin notification must still be sent, and it comes first
// because no scene code precedes it.
TEST_F(BaseCharacterTest, EmptyBagStillTellsTheGoblinObservers) {
  catchItem(RandomItem::create());
  log.clear();
  windIn();
  EXPECT_EQ(log.front(), code("goblin", GoblinUpdateFlag::BonusPulled));
}

// Registering twice means being told twice, and null is ignored. One removal drops both
// registrations, and the reference count of 1 shows that the miner holds on to none of them.
TEST_F(BaseCharacterTest, ObserversAreToldInOrderAndRemovedEverywhere) {
  auto second = eng::makeRef<RecordingCharacterObserver>(&log, "view");
  miner->registerObserver(second.get());
  miner->registerObserver(second.get());
  miner->registerObserver(nullptr);
  log.clear();
  miner->setNowState(CharacterState::Victory);
  EXPECT_EQ(log, (NotificationLog{"scene:1", "view:1", "view:1"}));
  miner->removeObserver(second.get());
  EXPECT_EQ(miner->getObserverCount(), 1u);
  EXPECT_EQ(second->getReferenceCount(), 1u);
  EXPECT_EQ(miner->getNowSpineState(), "chien thang");
}

// At 90 degrees the hook hangs straight down, and at 0 it points along positive x. Length 130 puts
// it at x = 100, so 30 of the length is not counted. The result is relative to the miner: the
// car's 640 and 633.6 do not appear in it, while getNowPosition does follow the car.
TEST_F(BaseCharacterTest, HookPositionFollowsTheToolAngleAndLength) {
  tool->setNowAngle(90.0f);
  eng::Vec2 down = miner->getHookPosition();
  EXPECT_NEAR(down.x, 0.0f, 1e-4);
  EXPECT_NEAR(down.y, -40.0f, 1e-4);
  tool->setNowAngle(0.0f);
  tool->setNowLength(130.0f);
  EXPECT_NEAR(miner->getHookPosition().x, 100.0f, 1e-4);
  EXPECT_FLOAT_EQ(miner->getNowPosition().y, 633.6f);
}

} // namespace
} // namespace ozz
