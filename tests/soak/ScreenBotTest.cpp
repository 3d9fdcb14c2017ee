// The screen bot plays through the real level screen what the model bot plays in
// the model alone. A level the model bot wins from a seed and the screen bot
// loses from the same seed points at the screens: an item a player cannot see,
// a body in the line the bot does not know of, an aid or a bomb it leaves, a
// count it does not follow. Each case below was lost that way once.

#include "ScreenLevelRun.h"

#include "base/AppEnvironment.h"
#include "core/GameIdentity.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace ozz {
namespace {

// Given before the test main runs, so that its private writable folder is the
// game's own variable.
const bool identityGiven = (eng::AppEnvironment::setIdentity(GameIdentity), true);

struct HardLevel {
  const char* why;
  bool arcade;
  int level;
  std::uint32_t seed;
};

const HardLevel HardLevels[] = {
    {"an obstacle barrel beside the line to a nugget", false, 14, 1},
    {"a change item that turns the stones to gold", true, 118, 1},
    {"the stones to gold, and items in the way of others", true, 116, 4},
    {"a change item behind a small nugget", false, 24, 3},
    {"a line the hook comes back empty from", true, 120, 3},
    {"hits past the dragon's count", true, 120, 5},
    {"a bomb held, and stones on the hook", false, 24, 1},
};

class ScreenBotTest : public testing::Test {
protected:
  static void SetUpTestSuite() { ASSERT_TRUE(ScreenLevelRun::setUp()); }
  static void TearDownTestSuite() { ScreenLevelRun::tearDown(); }
};

TEST_F(ScreenBotTest, WinsTheHardLevelsTheModelBotWinsFromTheSameSeed) {
  for (const HardLevel& hard : HardLevels) {
    std::string name = (hard.arcade ? "a" : "c") + std::to_string(hard.level) + " seed " +
                       std::to_string(hard.seed) + " (" + hard.why + ")";
    SCOPED_TRACE(name);
    test::ModelLevelBot::Outcome model =
        ScreenLevelRun::playModel(hard.arcade, hard.level, hard.seed);
    // A case the model bot loses no longer says anything about the screens.
    ASSERT_TRUE(model.passed) << "the model bot lost " << model.gold << "/" << model.needed
                              << model.unmet;
    ScreenLevelRun::Played played = ScreenLevelRun::play(hard.arcade, hard.level, hard.seed, "");
    EXPECT_TRUE(played.result.starts_with("won "))
        << "the screen bot " << played.result << ", " << played.left << "; the model bot won "
        << model.gold << "/" << model.needed;
  }
}

} // namespace
} // namespace ozz
