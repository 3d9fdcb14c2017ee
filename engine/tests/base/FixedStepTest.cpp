#include "base/FixedStep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace {

struct RateCase {
  const char* name;
  double frameSeconds;
  int frames;
  int expectedSteps;
};

// A second of frames at any display rate pays for the same sixty steps, and no
// frame runs a burst of them.
TEST(FixedStep, EveryDisplayRatePaysForTheSameSteps) {
  const RateCase cases[] = {
      {"30 Hz", 1.0 / 30.0, 30, 60},
      {"60 Hz", 1.0 / 60.0, 60, 60},
      {"60 Hz as a float", static_cast<double>(1.0f / 60.0f), 60, 60},
      {"144 Hz", 1.0 / 144.0, 144, 60},
      {"75 Hz", 1.0 / 75.0, 75, 60},
  };
  for (const RateCase& rate : cases) {
    eng::FixedStep clock;
    int total = 0;
    int most = 0;
    for (int i = 0; i < rate.frames; ++i) {
      int steps = clock.advance(rate.frameSeconds);
      total += steps;
      most = std::max(most, steps);
    }
    EXPECT_EQ(total, rate.expectedSteps) << rate.name;
    EXPECT_LE(most, static_cast<int>(rate.frameSeconds * 60.0) + 1) << rate.name;
  }
}

// At the step's own rate each frame is exactly one step, never two then none.
TEST(FixedStep, FramesAtTheStepRateAreOneStepEach) {
  eng::FixedStep clock;
  for (int i = 0; i < 600; ++i) {
    ASSERT_EQ(clock.advance(static_cast<double>(1.0f / 60.0f)), 1) << "frame " << i;
  }
}

TEST(FixedStep, AStallCatchesUpOnlyAFewStepsAndForgetsTheRest) {
  eng::FixedStep clock;
  EXPECT_EQ(clock.advance(2.0), eng::FixedStep::DefaultMaxCatchUpSteps);
  EXPECT_EQ(clock.getOwedSeconds(), 0.0);
  EXPECT_EQ(clock.advance(1.0 / 60.0), 1);
}

TEST(FixedStep, NonsenseFrameTimesOweNothing) {
  const double times[] = {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(),
                          std::numeric_limits<double>::infinity()};
  for (double seconds : times) {
    eng::FixedStep clock;
    EXPECT_EQ(clock.advance(seconds), 0) << seconds;
    EXPECT_EQ(clock.getOwedSeconds(), 0.0) << seconds;
  }
}

TEST(FixedStep, ResetForgetsTimeOwed) {
  eng::FixedStep clock;
  EXPECT_EQ(clock.advance(0.01), 0);
  clock.reset();
  EXPECT_EQ(clock.advance(0.01), 0);
}

} // namespace
