/*
 * Checks how a mine cart drives between the two ends of its range, turns round there, and reports
 * state changes to the miner who owns it. Fixture tests share one cart placed at x 640, while the
 * clamp cases build their own to choose start, direction and speed. A standing cart ignores
 * update, so the driving tests set Moving first. Screen size is shared between tests, so it is
 * reset before a cart is created.
 */
#include "model/MiningCar.h"

#include "ModelTestSupport.h"
#include "base/ScreenMetrics.h"
#include "model/Ozzard.h"

#include <gtest/gtest.h>

#include <ostream>

namespace ozz {
namespace {

using test::NotificationLog;
using test::RecordingCharacterObserver;

class BaseVehicleTest : public ::testing::Test {
protected:
  void SetUp() override {
    eng::ScreenMetrics::reset();
    car = MiningCar::create();
    car->setPointOnMap({640.0f, 633.6f});
  }
  void TearDown() override {
    car.reset();
    test::endFrame();
  }

  eng::RefPtr<MiningCar> car;
};

TEST_F(BaseVehicleTest, RangeIsFixedAroundTheScreenCentre) {
  EXPECT_FLOAT_EQ(car->getRange().x, 200.0f);
  EXPECT_FLOAT_EQ(car->getRange().y, 1080.0f);
  // The range reaches 440 to either side of the centre: 640 - 440 = 200 and 640 + 440 = 1080, and
  // at width 1600 it starts at 800 - 440 = 360. It is fixed at creation, so the older cart keeps
  // 200.
  eng::ScreenMetrics::setVisible({0.0f, 0.0f}, {1600.0f, 768.0f});
  eng::RefPtr<MiningCar> wide(MiningCar::create());
  EXPECT_FLOAT_EQ(wide->getRange().x, 360.0f);
  EXPECT_FLOAT_EQ(car->getRange().x, 200.0f);
  eng::ScreenMetrics::reset();
}

TEST_F(BaseVehicleTest, StandingCartNeverMoves) {
  for (int i = 0; i < 100; ++i) {
    car->update(1.0f / 60.0f);
  }
  EXPECT_FLOAT_EQ(car->getPointOnMap().x, 640.0f);
  EXPECT_EQ(car->getNowSpineState(), "dunglai");
  EXPECT_FALSE(car->getAnimationLoop());
}

struct ClampCase {
  float startX;
  VehicleDirection direction;
  float speed;
  float expectedX;
  VehicleDirection expectedDirection;
};

void PrintTo(const ClampCase& c, std::ostream* os) {
  *os << "from " << c.startX << (c.direction == VehicleDirection::Left ? " left" : " right")
      << " at " << c.speed;
}

class VehicleClampTest : public ::testing::TestWithParam<ClampCase> {
protected:
  void TearDown() override { test::endFrame(); }
};

TEST_P(VehicleClampTest, ClampsToTheEndsAndTurnsInTheSameStep) {
  const ClampCase& c = GetParam();
  eng::ScreenMetrics::reset();
  eng::RefPtr<MiningCar> car(MiningCar::create());
  car->setNowState(VehicleState::Moving);
  car->setPointOnMap({c.startX, 600.0f});
  car->setVehicleDirection(c.direction);
  car->setSpeed(c.speed);
  car->update(1.0f);
  EXPECT_FLOAT_EQ(car->getPointOnMap().x, c.expectedX);
  EXPECT_FLOAT_EQ(car->getPointOnMap().y, 600.0f);
  EXPECT_EQ(car->getVehicleDirection(), c.expectedDirection);
}

// 201 - 2 = 199 is past the left end and becomes 200, and 1079 + 2.4 = 1081.4 becomes 1080; both
// turn in that update. 300 and 500 stay inside and keep their direction.
INSTANTIATE_TEST_SUITE_P(
    Cases, VehicleClampTest,
    ::testing::Values(
        ClampCase{201.0f, VehicleDirection::Left, 2.0f, 200.0f, VehicleDirection::Right},
        ClampCase{300.0f, VehicleDirection::Left, 2.0f, 298.0f, VehicleDirection::Left},
        ClampCase{1079.0f, VehicleDirection::Right, 2.4f, 1080.0f, VehicleDirection::Left},
        ClampCase{201.0f, VehicleDirection::Left, 2.4f, 200.0f, VehicleDirection::Right},
        ClampCase{500.0f, VehicleDirection::Right, 2.4f, 502.4f, VehicleDirection::Right}));

TEST_F(BaseVehicleTest, DrivingCartReachesTheLeftEndAfter220Frames) {
  car->setNowState(VehicleState::Moving);
  // From 640 to 200 is 440, or 2 for each of 220 updates. After 219 the cart has not yet turned.
  for (int i = 0; i < 219; ++i) {
    car->update(0.5f);
  }
  EXPECT_EQ(car->getVehicleDirection(), VehicleDirection::Left);
  car->update(0.5f);
  EXPECT_FLOAT_EQ(car->getPointOnMap().x, 200.0f);
  EXPECT_EQ(car->getVehicleDirection(), VehicleDirection::Right);
  EXPECT_EQ(car->getNowSpineState(), "dichuyen");
  EXPECT_TRUE(car->getAnimationLoop());
}

TEST_F(BaseVehicleTest, OnlyRealStateChangesReachTheOwner) {
  NotificationLog log;
  eng::RefPtr<Ozzard> miner(Ozzard::create());
  auto observer = eng::makeRef<RecordingCharacterObserver>(&log, "scene");
  miner->registerObserver(observer.get());
  miner->setVehicle(car.get());
  car->setOwner(miner.get());
  // Passing null does not clear an owner already set.
  car->setOwner(nullptr);
  EXPECT_EQ(car->getOwner(), miner.get());

  // Stopped is already the state, so nothing is sent. The repeated Moving below is dropped too,
  // which leaves two entries.
  car->setNowState(VehicleState::Stopped);
  EXPECT_TRUE(log.empty());
  car->setNowState(VehicleState::Moving);
  car->setNowState(VehicleState::Moving);
  car->setNowState(VehicleState::Stopped);
  EXPECT_EQ(log, (NotificationLog{"scene:32", "scene:32"}));
  EXPECT_FLOAT_EQ(miner->getNowPosition().x, 640.0f);
}

TEST_F(BaseVehicleTest, CartForgetsAMinerThatIsGone) {
  {
    eng::RefPtr<Ozzard> miner(Ozzard::create());
    miner->setVehicle(car.get());
    car->setOwner(miner.get());
    // End the frame while the miner is still held, so that leaving the block destroys it. The
    // later state change must then cope with having nobody to tell.
    test::endFrame();
  }
  EXPECT_EQ(car->getOwner(), nullptr);
  car->setNowState(VehicleState::Moving);
}

} // namespace
} // namespace ozz
