/*
 * Runs the move behaviours one at a time on an item without a level and compares position,
 * direction and current behaviour with values worked out by hand. A test builds a free item,
 * attaches a behaviour and calls update() with a fixed frame length; the item passes the frame on
 * to the behaviour, which moves it, turns it, hands over to another behaviour or drops itself.
 * With no level to leave, an item that is done sends ItemChangedRemoveFromLevel, which a recording
 * observer picks up. The margins of -192 and 1472 come from the fixed screen width and 192 points
 * on either side.
 */
#include "ItemTestSupport.h"
#include "base/Random.h"
#include "base/ScreenMetrics.h"
#include "model/items/BigGold.h"
#include "model/items/Diamond.h"
#include "model/items/ItemMoveCurveBehavior.h"
#include "model/items/ItemMoveForceBehavior.h"
#include "model/items/ItemMoveLeftAndUpBehavior.h"
#include "model/items/ItemMoveLeftRightBehavior.h"
#include "model/items/ItemMoveLeftRightZigzagBehavior.h"
#include "model/items/ItemMoveOfMoleBehavior.h"
#include "model/items/ItemMoveOutOfScreenAndBackBehavior.h"
#include "model/items/ItemMoveOutOfScreenBehavior.h"
#include "model/items/ItemMoveRightAndDownBehavior.h"
#include "model/items/ItemMoveToCatchItemAndRunOutOfScreenBehavior.h"
#include "model/items/ItemMoveToEatItemsBehavior.h"
#include "model/items/ItemMoveToPointAndBackBehavior.h"
#include "model/items/ItemMoveVibrateForceBehavior.h"
#include "model/items/ItemMoveWithItemXLimitBehavior.h"

#include <cmath>
#include <vector>

namespace ozz {
namespace {

using test::RecordingObserver;

// Behaviours run on a 1280 x 768 screen at the origin, whatever the real display.
class ItemMoveBehaviorTest : public test::ItemTest {
protected:
  // Set again for each test, because one of them changes the visible area.
  void SetUp() override {
    ItemTest::SetUp();
    eng::ScreenMetrics::setVisible({0.0f, 0.0f}, {1280.0f, 768.0f});
  }

  // Builds an item that is in play and has a known place, speed and direction. BigGold serves for
  // mice, moles and sharks alike, since the behaviours are tested through what the base class
  // offers. The item is returned as a plain pointer without a reference being kept, so a test must
  // not empty the pool while it uses one.
  static BaseItem* freeItem(float x, float y, float speed, ItemDirection direction) {
    BaseItem* item = BigGold::create();
    item->setItemState(ItemStateNormal);
    item->setPointOnMapXY(x, y);
    item->setSpeed(speed);
    item->setDirection(direction);
    return item;
  }

  // Sends the same frame length a given number of times, so distances can be counted in whole
  // steps.
  static void run(BaseItem* item, int frames, float dt) {
    for (int i = 0; i < frames; ++i) {
      item->update(dt);
    }
  }
};

TEST_F(ItemMoveBehaviorTest, LeftRightStepsAndTurnsAtItsBounds) {
  struct Case {
    float x;
    ItemDirection direction;
    float expectedX;
    ItemDirection expectedDirection;
  };
  // Bounds 100..900, speed 60, one frame of 0.5 s: a step of 30.
  const Case cases[] = {
      {500, ItemDirectionLeft, 470, ItemDirectionLeft},
      {500, ItemDirectionRight, 530, ItemDirectionRight},
      {120, ItemDirectionLeft, 100, ItemDirectionRight},
      {130, ItemDirectionLeft, 100, ItemDirectionRight},
      {880, ItemDirectionRight, 900, ItemDirectionLeft},
      {1200, ItemDirectionRight, 900, ItemDirectionLeft},
      {20, ItemDirectionLeft, 100, ItemDirectionRight},
  };
  // From 120 a step would end at 90, so the item is set on 100 and turned. From 130 it lands
  // exactly on 100, which counts as reaching the bound. At 1200 and 20 it starts outside and is
  // brought to the nearer bound in one frame.
  for (const Case& c : cases) {
    BaseItem* item = freeItem(c.x, 300, 60, c.direction);
    // The larger bound comes first here and the smaller one first in other tests; both orders give
    // a working range.
    item->setMoveBehavior(ItemMoveLeftRightBehavior::create(900, 100));
    item->update(0.5f);
    EXPECT_FLOAT_EQ(item->getPointOnMapX(), c.expectedX) << c.x;
    EXPECT_EQ(item->getDirection(), c.expectedDirection) << c.x;
    EXPECT_FLOAT_EQ(item->getPointOnMapY(), 300) << c.x;
  }
}

TEST_F(ItemMoveBehaviorTest, TheDefaultWalkSpansTheScreenAndBothMargins) {
  // An origin other than zero shows that the margins are measured from the visible area and not
  // from 0.
  eng::ScreenMetrics::setVisible({40.0f, 0.0f}, {1200.0f, 768.0f});
  ItemMoveLeftRightBehavior* walk = ItemMoveLeftRightBehavior::create();
  EXPECT_FLOAT_EQ(walk->getMinX(), 40 - 192);
  EXPECT_FLOAT_EQ(walk->getMaxX(), 40 + 1200 + 192);
}

TEST_F(ItemMoveBehaviorTest, ZigzagMovesTheSameStepOnBothAxes) {
  struct Case {
    float amplitude;
    float expectedY;
    float expectedMinY;
    float expectedMaxY;
  };
  // Speed 100 for 1 s: 70.710677 on each axis, from y = 300.
  const Case cases[] = {
      {200, 370.710677f, 300, 500},
      {50, 350, 300, 350},
      {-50, 300, 250, 300},
  };
  for (const Case& c : cases) {
    BaseItem* item = freeItem(600, 300, 100, ItemDirectionLeft);
    auto* zigzag = ItemMoveLeftRightZigzagBehavior::create(0, 1280, c.amplitude);
    item->setMoveBehavior(zigzag);
    // The band can be read only after the behaviour is attached, because it is built from the
    // height of the item.
    EXPECT_FLOAT_EQ(zigzag->getMinY(), c.expectedMinY);
    EXPECT_FLOAT_EQ(zigzag->getMaxY(), c.expectedMaxY);
    item->update(1.0f);
    EXPECT_NEAR(item->getPointOnMapX(), 600 - 70.710677f, 1e-3) << c.amplitude;
    EXPECT_NEAR(item->getPointOnMapY(), c.expectedY, 1e-3) << c.amplitude;
  }
}

TEST_F(ItemMoveBehaviorTest, ZigzagTurnsBackDownAtTheTopOfItsBand) {
  BaseItem* item = freeItem(600, 300, 100, ItemDirectionLeft);
  item->setMoveBehavior(ItemMoveLeftRightZigzagBehavior::create(0, 1280, 50));
  // The first second ends at the top of the band, 350, and turns the item. The next half second
  // takes it down by 50 * 0.7071 = 35.36.
  item->update(1.0f);
  item->update(0.5f);
  EXPECT_NEAR(item->getPointOnMapY(), 350 - 35.355339f, 1e-3);
}

TEST_F(ItemMoveBehaviorTest, WalksAreTheSameAtAnyFrameRate) {
  // The same two seconds are cut into 60, 120 and 288 frames. A behaviour that moved by the frame
  // and not by time would end in different places.
  for (int fps : {30, 60, 144}) {
    BaseItem* walker = freeItem(600, 300, 90, ItemDirectionLeft);
    walker->setMoveBehavior(ItemMoveLeftRightBehavior::create(0, 1280));
    BaseItem* zigzag = freeItem(600, 300, 90, ItemDirectionRight);
    // An amplitude of 500 is wide enough that the 127 points climbed in two seconds cause no turn.
    zigzag->setMoveBehavior(ItemMoveLeftRightZigzagBehavior::create(0, 1280, 500));
    BaseItem* swing = freeItem(600, 300, 100, ItemDirectionLeft);
    swing->setMoveBehavior(ItemMoveCurveBehavior::create(200, ItemDirectionLeft));
    run(walker, 2 * fps, 1.0f / static_cast<float>(fps));
    run(zigzag, 2 * fps, 1.0f / static_cast<float>(fps));
    run(swing, 2 * fps, 1.0f / static_cast<float>(fps));
    // The walker covers 2 * 90 = 180 points. The tolerance allows for rounding that adds up over
    // many small steps.
    EXPECT_NEAR(walker->getPointOnMapX(), 420, 0.05) << fps;
    EXPECT_NEAR(zigzag->getPointOnMapX(), 600 + 180 * 0.70710677f, 0.05) << fps;
    EXPECT_NEAR(zigzag->getPointOnMapY(), 300 + 180 * 0.70710677f, 0.05) << fps;
    // 200 points along a circle of radius 200: one radian from the top.
    EXPECT_NEAR(swing->getPointOnMapX(), 600 - 200 * std::sin(1.0f), 0.05) << fps;
    EXPECT_NEAR(swing->getPointOnMapY(), 100 + 200 * std::cos(1.0f), 0.05) << fps;
  }
}

TEST_F(ItemMoveBehaviorTest, LeftAndUpWalksItsDistanceClimbsAndLeaves) {
  BaseItem* item = freeItem(600, 560, 50, ItemDirectionRight);
  RecordingObserver* view = RecordingObserver::create();
  item->registerObserver(view);
  auto* behavior = ItemMoveLeftAndUpBehavior::create(100);
  item->setMoveBehavior(behavior);
  // The behaviour turns the item itself, whatever direction it had before.
  EXPECT_EQ(item->getDirection(), ItemDirectionLeft);
  // Two frames of 50 points use up the distance of 100 and switch from walking to climbing.
  run(item, 2, 1.0f);
  EXPECT_FLOAT_EQ(item->getPointOnMapX(), 500);
  EXPECT_TRUE(behavior->isClimbing());
  item->update(1.0f);
  // At 610 the item is just short of the limit, so it still has its behaviour.
  EXPECT_FLOAT_EQ(item->getPointOnMapY(), 610);
  EXPECT_NE(item->getMoveBehavior(), nullptr);
  // 660 is above four fifths of the height (614.4).
  item->update(1.0f);
  EXPECT_EQ(item->getMoveBehavior(), nullptr);
  EXPECT_EQ(view->received.back(), ItemChangedRemoveFromLevel);
}

TEST_F(ItemMoveBehaviorTest, RightAndDownWalksItsDistanceSinksAndLeaves) {
  BaseItem* item = freeItem(600, -100, 50, ItemDirectionLeft);
  RecordingObserver* view = RecordingObserver::create();
  item->registerObserver(view);
  // The walk is one frame long here: 50 points at speed 50. The descent starts with the next
  // frame.
  item->setMoveBehavior(ItemMoveRightAndDownBehavior::create(50));
  EXPECT_EQ(item->getDirection(), ItemDirectionRight);
  item->update(1.0f);
  EXPECT_FLOAT_EQ(item->getPointOnMapX(), 650);
  item->update(1.0f);
  EXPECT_FLOAT_EQ(item->getPointOnMapY(), -150);
  EXPECT_NE(item->getMoveBehavior(), nullptr);
  // The sinking goes from -150 to -200, which is past the margin of -192, so the item gives up its
  // behaviour and asks to be removed.
  item->update(1.0f);
  EXPECT_EQ(item->getMoveBehavior(), nullptr);
  EXPECT_EQ(view->received.back(), ItemChangedRemoveFromLevel);
}

TEST_F(ItemMoveBehaviorTest, OutOfScreenRunsAwayFromTheCentreAndCannotBeTakenOver) {
  struct Case {
    float x;
    ItemDirection direction;
    float afterOneFrame;
  };
  // Speed 100, dt 0.5: three times the speed, 150 points a frame.
  const Case cases[] = {
      {300, ItemDirectionLeft, 150},
      {640, ItemDirectionRight, 790},
      {1000, ItemDirectionRight, 1150},
  };
  for (const Case& c : cases) {
    BaseItem* item = freeItem(c.x, 300, 100, ItemDirectionLeft);
    RecordingObserver* view = RecordingObserver::create();
    item->registerObserver(view);
    auto* run = ItemMoveOutOfScreenBehavior::create();
    item->setMoveBehavior(run);
    EXPECT_EQ(item->getDirection(), c.direction);
    EXPECT_TRUE(item->getPreventSetMoveBehavior());
    // Drops the messages caused by the setup, so an empty list below means that the item has not
    // left yet.
    view->received.clear();
    item->update(0.5f);
    EXPECT_FLOAT_EQ(item->getPointOnMapX(), c.afterOneFrame);
    // A running item refuses a new behaviour, so nothing can call it back on its way out.
    item->setMoveBehavior(ItemMoveLeftRightBehavior::create());
    EXPECT_EQ(item->getMoveBehavior(), run);
    // Twenty frames of 150 points are far more than any of the cases needs to reach a margin.
    for (int i = 0; i < 20 && view->received.empty(); ++i) {
      item->update(0.5f);
    }
    ASSERT_FALSE(view->received.empty());
    EXPECT_EQ(view->received.back(), ItemChangedRemoveFromLevel);
    EXPECT_TRUE(item->getPointOnMapX() <= -192 || item->getPointOnMapX() >= 1280 + 192);
  }
}

TEST_F(ItemMoveBehaviorTest, OutOfScreenAndBackReturnsToItsStartAndResumesItsWalk) {
  BaseItem* item = freeItem(500, 300, 100, ItemDirectionRight);
  auto* walk = ItemMoveLeftRightBehavior::create(0, 1280);
  item->setMoveBehavior(walk);
  auto* trip = ItemMoveOutOfScreenAndBackBehavior::create(2.0f);
  // The trip stores the behaviour it replaces, so the walk has to be attached first. It then
  // leaves to the left, since 500 is left of the centre.
  item->setMoveBehavior(trip);
  EXPECT_EQ(trip->getSavedBehavior(), walk);
  EXPECT_EQ(item->getDirection(), ItemDirectionLeft);

  // Three times the speed takes the item through 200 and -100 to -400. The last position is not
  // pulled back to the margin.
  run(item, 3, 1.0f);
  EXPECT_FLOAT_EQ(item->getPointOnMapX(), -400);
  EXPECT_EQ(trip->getPhase(), ItemMoveOutOfScreenAndBackBehavior::PhaseWait);
  // A scare while away changes nothing.
  item->setPreventSetMoveBehavior(false);
  item->setMoveBehavior(ItemMoveOutOfScreenAndBackBehavior::create(9.0f));
  item->setPreventSetMoveBehavior(true);
  EXPECT_EQ(item->getMoveBehavior(), trip);

  // The wait of 2 s takes two frames, and the item does not move during either of them.
  item->update(1.0f);
  EXPECT_EQ(trip->getPhase(), ItemMoveOutOfScreenAndBackBehavior::PhaseWait);
  item->update(1.0f);
  EXPECT_EQ(trip->getPhase(), ItemMoveOutOfScreenAndBackBehavior::PhaseReturn);
  EXPECT_EQ(item->getDirection(), ItemDirectionRight);
  // The lock is lifted for the way back, so from here the item can be given another behaviour
  // again.
  EXPECT_FALSE(item->getPreventSetMoveBehavior());
  EXPECT_FLOAT_EQ(item->getPointOnMapX(), -400);

  // The return runs at the plain speed: 900 points in nine frames of 100, against 300 a frame on
  // the way out.
  run(item, 8, 1.0f);
  EXPECT_FLOAT_EQ(item->getPointOnMapX(), 400);
  EXPECT_EQ(item->getMoveBehavior(), trip);
  item->update(1.0f);
  EXPECT_FLOAT_EQ(item->getPointOnMapX(), 500);
  // The same walk object is put back, with the bounds it had before.
  EXPECT_EQ(item->getMoveBehavior(), walk);
  EXPECT_FALSE(item->getPreventSetMoveBehavior());
}

TEST_F(ItemMoveBehaviorTest, OutOfScreenAndBackWithNothingSavedWalksTheDefaultWalk) {
  BaseItem* item = freeItem(900, 300, 100, ItemDirectionLeft);
  item->setMoveBehavior(ItemMoveOutOfScreenAndBackBehavior::create(0.0f));
  // Four frames of 150 points take the item from 900 to 1500, and twelve of 50 bring it back, so
  // 40 frames leave plenty of time on the walk that follows.
  run(item, 40, 0.5f);
  auto* walk = dynamic_cast<ItemMoveLeftRightBehavior*>(item->getMoveBehavior());
  ASSERT_NE(walk, nullptr);
  EXPECT_FLOAT_EQ(walk->getMinX(), -192);
}

TEST_F(ItemMoveBehaviorTest, CatchAndRunTakesTheTargetAndThenRunsOff) {
  BaseItem* thief = freeItem(0, 0, 100, ItemDirectionRight);
  BaseItem* gem = Diamond::create();
  gem->setItemState(ItemStateNormal);
  gem->setPointOnMapXY(-300, 0);
  thief->setMoveBehavior(ItemMoveToCatchItemAndRunOutOfScreenBehavior::create(gem));
  // Attaching the behaviour already turns the thief towards its target and locks out other
  // behaviours.
  EXPECT_EQ(thief->getDirection(), ItemDirectionLeft);
  EXPECT_TRUE(thief->getPreventSetMoveBehavior());
  // Twice its speed: 100 points per half second.
  run(thief, 3, 0.5f);
  EXPECT_FLOAT_EQ(thief->getPointOnMapX(), -300);
  EXPECT_EQ(gem->getItemState(), ItemStateNormal);
  thief->update(0.5f);
  EXPECT_EQ(gem->getItemState(), ItemStateCatched);
  EXPECT_EQ(thief->getItemBeCatched(), gem);
  // The taking frame also replaces the behaviour, although the lock was set, so the handover works
  // from inside the behaviour.
  EXPECT_NE(dynamic_cast<ItemMoveOutOfScreenBehavior*>(thief->getMoveBehavior()), nullptr);
  // Ends the link between the two items before the test is over.
  thief->setItemBeCatched(nullptr);
}

TEST_F(ItemMoveBehaviorTest, ACatchAndRunWhoseTargetIsGoneRunsOffAtOnce) {
  BaseItem* thief = freeItem(0, 0, 100, ItemDirectionRight);
  BaseItem* gem = Diamond::create();
  gem->setItemState(ItemStateNormal);
  gem->setPointOnMapXY(300, 0);
  thief->setMoveBehavior(ItemMoveToCatchItemAndRunOutOfScreenBehavior::create(gem));
  thief->update(0.5f);
  // Something else takes the gem while the thief is still 200 points away.
  gem->setItemState(ItemStateCatched);
  thief->update(0.5f);
  // The frame that finds the target gone only changes the behaviour; the thief stays at 100 and
  // starts running in the next one.
  EXPECT_FLOAT_EQ(thief->getPointOnMapX(), 100);
  EXPECT_NE(dynamic_cast<ItemMoveOutOfScreenBehavior*>(thief->getMoveBehavior()), nullptr);
  EXPECT_EQ(thief->getItemBeCatched(), nullptr);
}

TEST_F(ItemMoveBehaviorTest, TheMoleCrossesFromMarginToMarginSlowerWhenLoaded) {
  struct Case {
    ItemDirection direction;
    bool loaded;
    float expectedX;
  };
  // Speed 50 for 1 s from the margin it enters at (-192 or 1472).
  const Case cases[] = {
      {ItemDirectionLeft, false, 1422},
      {ItemDirectionLeft, true, 1432},
      {ItemDirectionRight, false, -142},
      {ItemDirectionRight, true, -152},
  };
  for (const Case& c : cases) {
    // The position 600 has no influence on the result, because the behaviour moves the mole to the
    // margin opposite to its direction.
    BaseItem* mole = freeItem(600, 200, 50, ItemDirectionRight);
    BaseItem* load = Diamond::create();
    if (c.loaded) {
      // The load is attached before the walk begins, so the first frame is already a slow one.
      mole->performAttachWith(load, {});
    }
    mole->setMoveBehavior(ItemMoveOfMoleBehavior::create(c.direction));
    EXPECT_EQ(mole->getDirection(), c.direction);
    mole->update(1.0f);
    EXPECT_FLOAT_EQ(mole->getPointOnMapX(), c.expectedX);
    mole->performDetach();
  }
}

TEST_F(ItemMoveBehaviorTest, TheMoleTurnsAtTheFarMargin) {
  BaseItem* mole = freeItem(0, 200, 100, ItemDirectionLeft);
  auto* walk = ItemMoveOfMoleBehavior::create(ItemDirectionLeft);
  mole->setMoveBehavior(walk);
  // Sixteen steps of 100 from 1472 end at -128. The next would reach -228, so it is cut at the
  // margin, and the mole turns there.
  run(mole, 16, 1.0f);
  EXPECT_FLOAT_EQ(mole->getPointOnMapX(), -128);
  EXPECT_FALSE(walk->getTurned());
  mole->update(1.0f);
  EXPECT_FLOAT_EQ(mole->getPointOnMapX(), -192);
  EXPECT_TRUE(walk->getTurned());
  EXPECT_EQ(mole->getDirection(), ItemDirectionRight);
}

TEST_F(ItemMoveBehaviorTest, TheLimitedWalkWaitsThenGrowsWithItsTarget) {
  BaseItem* mole = freeItem(600, 200, 0, ItemDirectionLeft);
  BaseItem* mouse = freeItem(1400, 200, 100, ItemDirectionLeft);
  auto* walk = ItemMoveWithItemXLimitBehavior::create(mole, 1.0f);
  mouse->setMoveBehavior(walk);
  // While it waits, the range is a single point at the margin on the mouse's side.
  EXPECT_FLOAT_EQ(walk->getMinX(), 1472);
  EXPECT_FLOAT_EQ(walk->getMaxX(), 1472);
  // Two half seconds use up the wait of 1 s, and the mouse has not moved by the end of it.
  run(mouse, 2, 0.5f);
  EXPECT_FLOAT_EQ(mouse->getPointOnMapX(), 1400);
  mouse->update(0.5f);
  // The range now reaches to the mole at 600, and the same frame already makes the first step of
  // 50.
  EXPECT_FLOAT_EQ(walk->getMinX(), 600);
  EXPECT_FLOAT_EQ(mouse->getPointOnMapX(), 1350);
  // The mole leaves: the mouse keeps walking the range it has seen.
  mole->setItemState(ItemStateCatched);
  mouse->update(0.5f);
  // With its target gone the behaviour replaces itself by a plain walk that no longer depends on
  // the mole.
  auto* plain = dynamic_cast<ItemMoveLeftRightBehavior*>(mouse->getMoveBehavior());
  ASSERT_NE(plain, nullptr);
  EXPECT_FLOAT_EQ(plain->getMinX(), 600);
  EXPECT_FLOAT_EQ(plain->getMaxX(), 1472);
}

TEST_F(ItemMoveBehaviorTest, AMouseWhoseMoleIsGoneBeforeItsWalkGetsTheFullWalk) {
  BaseItem* mole = freeItem(600, 200, 0, ItemDirectionLeft);
  BaseItem* mouse = freeItem(-100, 200, 100, ItemDirectionRight);
  // A wait of 7 s makes sure that the mole disappears before the range has grown. A range of one
  // point would be useless as a walk, so the whole width with both margins is used.
  mouse->setMoveBehavior(ItemMoveWithItemXLimitBehavior::create(mole, 7.0f));
  mouse->update(0.5f);
  mole->setItemState(ItemStateEaten);
  mouse->update(0.5f);
  auto* plain = dynamic_cast<ItemMoveLeftRightBehavior*>(mouse->getMoveBehavior());
  ASSERT_NE(plain, nullptr);
  EXPECT_FLOAT_EQ(plain->getMinX(), -192);
  EXPECT_FLOAT_EQ(plain->getMaxX(), 1472);
}

TEST_F(ItemMoveBehaviorTest, AHunterOutsideALevelPatrolsAndSearchesOncePerInterval) {
  BaseItem* shark = freeItem(100, 300, 100, ItemDirectionLeft);
  auto* hunt = ItemMoveToEatItemsBehavior::create({ItemID::Diamond}, 2.0f);
  shark->setMoveBehavior(hunt);
  shark->update(0.5f);
  EXPECT_FLOAT_EQ(shark->getPointOnMapX(), 50);
  // The search takes place in the first frame and sets the countdown to the full interval, even
  // though nothing was found.
  EXPECT_FLOAT_EQ(hunt->getSearchCountdown(), 2.0f);
  // The patrol turns at the edge of the screen and not at the margin: from 50 to 0, then back to
  // 50. The countdown falls by the two half seconds, so no new search is due.
  run(shark, 2, 0.5f);
  EXPECT_FLOAT_EQ(shark->getPointOnMapX(), 50);
  EXPECT_EQ(shark->getDirection(), ItemDirectionRight);
  EXPECT_FLOAT_EQ(hunt->getSearchCountdown(), 1.0f);
  EXPECT_EQ(hunt->getTarget(), nullptr);
}

TEST_F(ItemMoveBehaviorTest, AThrownBodyFlysUnderItsForceAndLandsOnItsFloor) {
  BaseItem* egg = freeItem(500, 100, 0, ItemDirectionLeft);
  // This short form takes only a velocity and a floor. The pull of -98 and the removal off screen
  // are its defaults.
  auto* force = ItemMoveForceBehavior::create({100, 200}, 50);
  EXPECT_EQ(force->getAcceleration(), eng::Vec2(0, -98));
  EXPECT_TRUE(force->getRemoveOffScreen());
  egg->setMoveBehavior(force);
  egg->update(0.5f);
  EXPECT_FLOAT_EQ(egg->getPointOnMapX(), 550);
  // The position moves with the old velocity and the pull is applied afterwards: 100 + 200 * 0.5 =
  // 200, then 200 - 98 * 0.5 = 151. Reversing these two steps would change both this height and
  // the end of the flight.
  EXPECT_FLOAT_EQ(egg->getPointOnMapY(), 200);
  EXPECT_FLOAT_EQ(force->getVelocity().y, 151);
  for (int i = 0; i < 100 && egg->getMoveBehavior() != nullptr; ++i) {
    egg->update(0.1f);
  }
  EXPECT_EQ(egg->getMoveBehavior(), nullptr);
  // The body is not set on its floor exactly but stays where the last frame took it. It falls by
  // less than 25 points a frame at that time, hence the loose lower limit.
  EXPECT_LE(egg->getPointOnMapY(), 50);
  EXPECT_GT(egg->getPointOnMapY(), 0);
}

TEST_F(ItemMoveBehaviorTest, AThrownBodyStopsAtTheSideOfTheScreen) {
  struct Case {
    eng::Vec2 velocity;
    float expectedX;
  };
  const Case cases[] = {{{-1000, 0}, 0}, {{1000, 0}, 1280}};
  for (const Case& c : cases) {
    // The start is 50 points from the side and the step is 100, so the item would end 50 points
    // outside. It is held at the edge and its flight is over.
    BaseItem* item = freeItem(c.velocity.x < 0 ? 50 : 1230, 300, 0, ItemDirectionLeft);
    item->setMoveBehavior(ItemMoveForceBehavior::create({0, -98}, c.velocity, 0, true));
    item->update(0.1f);
    EXPECT_FLOAT_EQ(item->getPointOnMapX(), c.expectedX);
    // The velocity has no vertical part in the first frame, so the pull does not show in the
    // height yet.
    EXPECT_FLOAT_EQ(item->getPointOnMapY(), 300);
    EXPECT_EQ(item->getMoveBehavior(), nullptr);
  }
}

TEST_F(ItemMoveBehaviorTest, AShakingBodyStaysCloseToItsStartThenIsThrown) {
  eng::Random::seed(7);
  BaseItem* gold = freeItem(500, 300, 0, ItemDirectionLeft);
  auto* shake = ItemMoveVibrateForceBehavior::create(1.0f, {0, -196}, {100, 200}, 250);
  gold->setMoveBehavior(shake);
  // One second of shaking moves the item up and down only and keeps it near 300.
  for (int i = 0; i < 60; ++i) {
    gold->update(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(gold->getPointOnMapX(), 500);
    EXPECT_LE(std::fabs(gold->getPointOnMapY() - 300), 11.0f);
  }
  float y = gold->getPointOnMapY();
  // Two frames are run because sixty additions of 1/60 may fall just short of the full second,
  // which would leave one more frame of shaking.
  run(gold, 2, 1.0f / 60.0f);
  EXPECT_GT(gold->getPointOnMapX(), 500);
  EXPECT_GT(gold->getPointOnMapY(), y);
  for (int i = 0; i < 600 && gold->getMoveBehavior() != nullptr; ++i) {
    gold->update(1.0f / 60.0f);
  }
  EXPECT_EQ(gold->getMoveBehavior(), nullptr);
  EXPECT_LE(gold->getPointOnMapY(), 250);
}

TEST_F(ItemMoveBehaviorTest, ToPointAndBackShuttlesBetweenItsEnds) {
  BaseItem* item = freeItem(100, 100, 50, ItemDirectionRight);
  auto* shuttle = ItemMoveToPointAndBackBehavior::create({200, 100});
  item->setMoveBehavior(shuttle);
  // Each step is 50 points. Reaching 200 or 100 flips the leg within the same frame, so the flag
  // changes together with the position at the end.
  const float expected[] = {150, 200, 150, 100, 150};
  const bool returning[] = {false, true, true, false, false};
  for (int i = 0; i < 5; ++i) {
    item->update(1.0f);
    EXPECT_FLOAT_EQ(item->getPointOnMapX(), expected[i]) << i;
    EXPECT_EQ(shuttle->isReturning(), returning[i]) << i;
  }
  EXPECT_EQ(item->getDirection(), ItemDirectionLeft);
}

TEST_F(ItemMoveBehaviorTest, ACurveSwingsAQuarterCircleAndBack) {
  struct Case {
    ItemDirection direction;
    float endX;
  };
  const Case cases[] = {{ItemDirectionLeft, 400}, {ItemDirectionRight, 600}};
  for (const Case& c : cases) {
    // A quarter of a circle of radius 100 is 157 points: one second at this speed.
    BaseItem* item = freeItem(500, 300, 100 * 1.5707964f, ItemDirectionLeft);
    auto* curve = ItemMoveCurveBehavior::create(100, c.direction);
    item->setMoveBehavior(curve);
    // The centre lies one radius straight below the start, so the item begins at the top of the
    // circle and the quarter ends level with the centre, 100 points to one side.
    EXPECT_EQ(curve->getCentre(), eng::Vec2(500, 200));
    EXPECT_EQ(item->getDirection(), c.direction);
    run(item, 4, 0.25f);
    EXPECT_NEAR(item->getPointOnMapX(), c.endX, 1e-3);
    EXPECT_NEAR(item->getPointOnMapY(), 200, 1e-3);
    // The turn belongs to the frame that reaches the end, so the item already faces back.
    EXPECT_TRUE(curve->isReturning());
    EXPECT_NE(item->getDirection(), c.direction);
    // The way back follows the same arc up to the start, where the item turns once more and is
    // ready for another swing to the same side.
    run(item, 4, 0.25f);
    EXPECT_NEAR(item->getPointOnMapX(), 500, 1e-3);
    EXPECT_NEAR(item->getPointOnMapY(), 300, 1e-3);
    EXPECT_FALSE(curve->isReturning());
    EXPECT_EQ(item->getDirection(), c.direction);
  }
}

} // namespace
} // namespace ozz
