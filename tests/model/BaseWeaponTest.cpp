/*
 * Drives a digging tool through swinging, shooting and pulling, and checks what it holds, weighs,
 * shows and tells its observers on the way. Time passes only through update, called on the tool or
 * on the miner that carries it. Speeds count per 1/60 second, so a step of that length moves the
 * angle or the wire by the speed itself. Log entries are the observer's name, a colon and the flag
 * number. The fixture fixes the random seed so that random results repeat from run to run.
 */
#include "model/BaseWeapon.h"

#include "ModelTestSupport.h"
#include "base/Random.h"
#include "base/ScreenMetrics.h"
#include "model/BigDigTool.h"
#include "model/DrillerTool.h"
#include "model/Ozzard.h"
#include "model/SmallDigTool.h"
#include "model/items/BigGold.h"
#include "model/items/GoblinGold.h"
#include "model/items/RandomItem.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>

namespace ozz {
namespace {

using test::NotificationLog;
using test::RecordingCharacterObserver;
using test::RecordingWeaponObserver;

class BaseWeaponTest : public ::testing::Test {
protected:
  void SetUp() override {
    eng::ScreenMetrics::reset();
    eng::Random::seed(7);
    tool = SmallDigTool::create();
  }
  void TearDown() override {
    tool.reset();
    test::endFrame();
  }

  void runFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) {
      tool->update(dt);
    }
  }

  eng::RefPtr<BaseWeapon> tool;
};

struct SwingCase {
  float startAngle;
  bool forward;
  float speed;
  float expectedAngle;
  bool expectedForward;
};

// GoogleTest finds PrintTo through the type's namespace and uses it in failure messages, in place
// of a dump of the struct's bytes.
void PrintTo(const SwingCase& c, std::ostream* os) {
  *os << "from " << c.startAngle << (c.forward ? " forward" : " backward") << " at " << c.speed;
}

class SwingLimitTest : public ::testing::TestWithParam<SwingCase> {
protected:
  void TearDown() override { test::endFrame(); }
};

TEST_P(SwingLimitTest, StopsAtTheLimitAndTurns) {
  const SwingCase& c = GetParam();
  eng::RefPtr<BaseWeapon> tool(SmallDigTool::create());
  tool->setNowAngle(c.startAngle);
  tool->setWSpeed(c.speed);
  // The backward direction is reached through the tool itself: at 170 a forward step hits the
  // limit and turns it. Putting the angle back to the start of the case does not change the
  // direction.
  if (!c.forward) {
    // One step at the upper limit turns the swing backwards.
    tool->setNowAngle(170.0f);
    tool->update(1.0f / 60.0f);
    tool->setNowAngle(c.startAngle);
  }
  tool->update(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(tool->getNowAngle(), c.expectedAngle);
  EXPECT_EQ(tool->getSwingingForward(), c.expectedForward);
}

// At speed 1, 169.5 would go to 170.5, so it is held at 170 and turned; 5.5 going back would go to
// 4.5 and is held at 5. 168 and 7 stay inside the limits and keep their direction.
INSTANTIATE_TEST_SUITE_P(Cases, SwingLimitTest,
                         ::testing::Values(SwingCase{169.5f, true, 1.0f, 170.0f, false},
                                           SwingCase{168.0f, true, 1.0f, 169.0f, true},
                                           SwingCase{5.5f, false, 1.0f, 5.0f, true},
                                           SwingCase{7.0f, false, 1.0f, 6.0f, false},
                                           SwingCase{100.0f, true, 2.5f, 102.5f, true}));

TEST_F(BaseWeaponTest, SwingGoesBackAfterTheUpperLimit) {
  tool->setNowAngle(169.5f);
  tool->update(1.0f / 60.0f);
  tool->update(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(tool->getNowAngle(), 169.0f);
}

TEST_F(BaseWeaponTest, MotionPerSecondDoesNotDependOnTheFrameRate) {
  eng::RefPtr<BaseWeapon> slow(SmallDigTool::create());
  tool->setNowAngle(20.0f);
  slow->setNowAngle(20.0f);
  runFrames(60, 1.0f / 60.0f);
  for (int i = 0; i < 30; ++i) {
    slow->update(1.0f / 30.0f);
  }
  // One second is 60 steps of 1 degree, so 20 + 60 = 80. A step of 1/30 second counts double,
  // which gives the slow tool the same angle.
  EXPECT_NEAR(tool->getNowAngle(), 80.0f, 1e-3);
  EXPECT_NEAR(slow->getNowAngle(), tool->getNowAngle(), 1e-3);

  tool->setNowState(WeaponState::Shooting);
  slow->setNowState(WeaponState::Shooting);
  tool->setLengthSpeed(3.0f);
  slow->setLengthSpeed(3.0f);
  runFrames(30, 1.0f / 60.0f);
  for (int i = 0; i < 15; ++i) {
    slow->update(1.0f / 30.0f);
  }
  // Half a second at 3 per 1/60 second adds 30 * 3 = 90 to the rest length of 70.
  EXPECT_NEAR(tool->getNowLength(), 70.0f + 90.0f, 1e-3);
  EXPECT_NEAR(slow->getNowLength(), tool->getNowLength(), 1e-3);
}

TEST_F(BaseWeaponTest, EmptyShotReturnsAtTheDiagonalAndTellsTheOwner) {
  NotificationLog log;
  eng::RefPtr<Ozzard> miner(Ozzard::create());
  auto observer = eng::makeRef<RecordingCharacterObserver>(&log, "miner");
  miner->addWeapon(tool.get());
  miner->registerObserver(observer.get());
  // The wire can run out as far as the screen diagonal, about 1492.7 for 1280 by 768.
  float diagonal = std::sqrt(1280.0f * 1280.0f + 768.0f * 768.0f);
  EXPECT_FLOAT_EQ(tool->getMaxLength(), diagonal);

  miner->touchOnMap();
  ASSERT_EQ(tool->getNowState(), WeaponState::Shooting);
  int frames = 0;
  // The cap ends the loop if the state never changes, so a fault gives a failed expectation and
  // not a hang. The pulling loop goes on with the same counter, hence its higher cap.
  while (tool->getNowState() == WeaponState::Shooting && frames < 10000) {
    miner->update(1.0f / 60.0f);
    ++frames;
  }
  EXPECT_EQ(tool->getNowState(), WeaponState::Pulling);
  EXPECT_FLOAT_EQ(tool->getNowLength(), diagonal);
  while (tool->getNowState() == WeaponState::Pulling && frames < 20000) {
    miner->update(1.0f / 60.0f);
    ++frames;
  }
  EXPECT_EQ(tool->getNowState(), WeaponState::Swinging);
  EXPECT_FLOAT_EQ(tool->getNowLength(), 70.0f);
  EXPECT_EQ(log.back(), "miner:" + std::to_string(CharacterUpdateFlag::CheckMission));
}

TEST_F(BaseWeaponTest, SecondTakeIsIgnored) {
  BigGold* first = BigGold::create();
  BigGold* second = BigGold::create();
  tool->setNowState(WeaponState::Shooting);
  tool->takeItem(first);
  // The hook is full after the first take, so this one is dropped and first stays. Null is dropped
  // as well.
  tool->takeItem(second);
  tool->takeItem(nullptr);
  EXPECT_EQ(tool->getItemOnHook(), first);
  EXPECT_EQ(tool->getNowState(), WeaponState::Pulling);
  EXPECT_FALSE(tool->isTakingContacts());
}

TEST_F(BaseWeaponTest, GoblinCutsTheWireAfterItsCountdownUnlessDestroyed) {
  NotificationLog log;
  eng::RefPtr<Ozzard> miner(Ozzard::create());
  miner->addWeapon(tool.get());
  auto view = eng::makeRef<RecordingWeaponObserver>(&log, "view");
  tool->registerObserver(view.get());
  GoblinGold* gold = GoblinGold::create();
  gold->setTimeBeforeCutWire(2.0f);
  gold->setWeight(1000.0f);
  tool->setNowState(WeaponState::Shooting);
  tool->setNowLength(600.0f);
  tool->takeItem(gold);
  // Slow winding keeps the hook far from its rest length of 70 while the countdown runs. It is set
  // after takeItem because the load affects the winding speed.
  tool->setLengthSpeed(0.1f);
  EXPECT_FLOAT_EQ(tool->getGoblinCountdown(), 2.0f);

  // Drop the notices from the take, so that the log shows what the cut sends: a single WireCut and
  // no state change.
  log.clear();
  // 119 steps make about 1.98 of the 2 seconds, so the gold is still held. Two more steps follow,
  // not one, because float steps of 1/60 need not add up to exactly 2.
  for (int i = 0; i < 119; ++i) {
    tool->update(1.0f / 60.0f);
  }
  EXPECT_EQ(tool->getItemOnHook(), gold);
  tool->update(1.0f / 60.0f);
  tool->update(1.0f / 60.0f);
  EXPECT_EQ(tool->getItemOnHook(), nullptr);
  EXPECT_EQ(tool->getNowState(), WeaponState::Pulling);
  EXPECT_EQ(log, (NotificationLog{"view:" + std::to_string(WeaponUpdateFlag::WireCut)}));

  GoblinGold* other = GoblinGold::create();
  other->setTimeBeforeCutWire(1.0f);
  // The tool is still Pulling, but the cut has emptied its hook, so it accepts a new item.
  tool->takeItem(other);
  // The lost load made the miner wind faster; slow the test pull down again.
  tool->setLengthSpeed(0.1f);
  tool->destroyTheGoblin();
  // 120 steps are 2 seconds, twice this goblin's countdown. Destroying the goblin stops the cut
  // but leaves the item on the hook.
  for (int i = 0; i < 120; ++i) {
    tool->update(1.0f / 60.0f);
  }
  EXPECT_EQ(tool->getItemOnHook(), other);
}

TEST_F(BaseWeaponTest, ZeroCountdownMeansNoCut) {
  eng::RefPtr<Ozzard> miner(Ozzard::create());
  miner->addWeapon(tool.get());
  GoblinGold* gold = GoblinGold::create();
  gold->setTimeBeforeCutWire(0.0f);
  tool->setNowState(WeaponState::Shooting);
  tool->setNowLength(600.0f);
  tool->takeItem(gold);
  tool->setLengthSpeed(0.1f);
  // Ten seconds pass with the gold still held: a countdown of 0 turns the cut off and does not
  // make it immediate.
  for (int i = 0; i < 600; ++i) {
    tool->update(1.0f / 60.0f);
  }
  EXPECT_EQ(tool->getItemOnHook(), gold);
}

TEST_F(BaseWeaponTest, StateChangesNotifyStateThenLaser) {
  NotificationLog log;
  auto view = eng::makeRef<RecordingWeaponObserver>(&log, "view");
  tool->registerObserver(view.get());
  // A new tool is already Swinging, so this sends nothing.
  tool->setNowState(WeaponState::Swinging);
  tool->setNowState(WeaponState::Shooting);
  EXPECT_EQ(log, (NotificationLog{"view:1"}));

  log.clear();
  tool->setNowState(WeaponState::Swinging);
  tool->takeLaser(Laser::create());
  tool->setNowState(WeaponState::Shooting);
  // The entries are the return to Swinging, the laser being taken, and then Shooting, which sends
  // its state first and the laser second because it hides the laser.
  EXPECT_EQ(log, (NotificationLog{"view:1", "view:2", "view:1", "view:2"}));
  EXPECT_EQ(tool->getLaser()->getLaserState(), LaserState::Hidden);
  tool->setNowState(WeaponState::Pulling);
  EXPECT_EQ(log.back(), "view:1");
  Laser* late = Laser::create();
  tool->takeLaser(late);
  EXPECT_EQ(late->getLaserState(), LaserState::Hidden);
  tool->takeLaser(nullptr);
  EXPECT_EQ(tool->getLaser(), late);
  tool->removeObserver(view.get());
  EXPECT_EQ(tool->getObserverCount(), 0u);
}

TEST_F(BaseWeaponTest, ExplodedItemLeavesTheToolWindingBackEmpty) {
  NotificationLog log;
  auto view = eng::makeRef<RecordingWeaponObserver>(&log, "view");
  tool->registerObserver(view.get());
  tool->explodeItem(false);
  EXPECT_TRUE(log.empty());
  tool->setNowState(WeaponState::Shooting);
  tool->takeItem(BigGold::create());
  log.clear();
  tool->explodeItem(false);
  EXPECT_EQ(log, (NotificationLog{"view:4"}));
  EXPECT_EQ(tool->getNowState(), WeaponState::Pulling);
  EXPECT_EQ(tool->getItemOnHook(), nullptr);
}

TEST_F(BaseWeaponTest, RandomBagWeighsAFreshAmountEachTime) {
  BaseItem* bag = RandomItem::create();
  tool->setNowState(WeaponState::Shooting);
  tool->takeItem(bag);
  // Each call draws the bag's weight again, from 150 to 400, and adds the tool's own 70. Code that
  // needs one stable value must keep the result of a single call.
  float a = tool->getWeight();
  float b = tool->getWeight();
  EXPECT_NE(a, b);
  for (float w : {a, b}) {
    EXPECT_GE(w, 70.0f + 150.0f);
    EXPECT_LE(w, 70.0f + 400.0f);
  }
}

TEST_F(BaseWeaponTest, KindsDifferInWeightAndPictures) {
  eng::RefPtr<BaseWeapon> big(BigDigTool::create());
  eng::RefPtr<BaseWeapon> driller(DrillerTool::create());
  EXPECT_EQ(tool->getID(), WeaponID::SmallDig);
  EXPECT_EQ(big->getID(), WeaponID::BigDig);
  EXPECT_EQ(driller->getID(), WeaponID::Driller);
  EXPECT_FLOAT_EQ(tool->getWeight(), 70.0f);
  EXPECT_FLOAT_EQ(driller->getWeight(), 50.0f);
  EXPECT_EQ(big->getPhysicBodyKeyOfHook(), "big_dig2_tool.png");
  EXPECT_EQ(driller->getWireSpriteFrameName(), "character/driller2_wire.png");

  // Picture 1 belongs to swinging, 2 to an empty hook that is shooting or pulling, and 3 to a
  // loaded hook.
  EXPECT_EQ(tool->getHookSpriteFrameName(), "character/small_dig1_tool.png");
  tool->setNowState(WeaponState::Shooting);
  EXPECT_EQ(tool->getHookSpriteFrameName(), "character/small_dig2_tool.png");
  tool->setNowState(WeaponState::Pulling);
  EXPECT_EQ(tool->getHookSpriteFrameName(), "character/small_dig2_tool.png");
  EXPECT_EQ(tool->getItemOnHookSpriteFrameName(), "");
  tool->setNowState(WeaponState::Shooting);
  BigGold* gold = BigGold::create();
  gold->setItemState(ItemStateCatched);
  tool->takeItem(gold);
  EXPECT_EQ(tool->getHookSpriteFrameName(), "character/small_dig3_tool.png");
  EXPECT_EQ(tool->getItemOnHookSpriteFrameName(), "items/item_104.png");
}

TEST_F(BaseWeaponTest, RandomAngleStaysWithinTheLimits) {
  // The random angle must keep to the same 5 to 170 limits at which the swing turns.
  for (int i = 0; i < 50; ++i) {
    tool->randomNowAngle();
    EXPECT_GE(tool->getNowAngle(), 5.0f);
    EXPECT_LE(tool->getNowAngle(), 170.0f);
  }
}

} // namespace
} // namespace ozz
