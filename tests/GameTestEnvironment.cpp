#include "base/AppEnvironment.h"
#include "base/ScreenMetrics.h"
#include "core/GameDesign.h"
#include "core/GameIdentity.h"
#include "core/GameUtils.h"

#include <gtest/gtest.h>

namespace {

// Game-wide test setup on top of the engine's test main: the weighted pick
// otherwise seeds from the wall clock, which would make random bags and
// volcanoes differ from one run to the next. Screens are laid out on the game's
// own design, as the game gives it at start-up.
class GameTestEnvironment : public testing::Environment {
public:
  void SetUp() override {
    ozz::GameUtils::setSeedClock([] { return 1'700'000'000u; });
    eng::ScreenMetrics::setDesign(ozz::GameDesign);
  }
};

// Given before the test main runs, so that its private writable folder and the
// golden frames' update switch are the game's own OZZARD_ variables.
const bool identityGiven = (eng::AppEnvironment::setIdentity(ozz::GameIdentity), true);

const testing::Environment* const environment =
    testing::AddGlobalTestEnvironment(new GameTestEnvironment);

} // namespace
