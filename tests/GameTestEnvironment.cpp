#include "base/AppEnvironment.h"
#include "base/ScreenMetrics.h"
#include "core/GameDesign.h"
#include "core/GameIdentity.h"
#include "core/GameTables.h"
#include "core/GameUtils.h"
#include "data/GameShopManager.h"
#include "data/SelectLevelManager.h"
#include "data/ValueTableManager.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>

namespace {

// What the game keeps for the life of its process is put back before every test,
// so that a whole binary run in one process (or shuffled) sees what ctest's one
// process per test sees: the weighted pick's clock pinned (it otherwise seeds
// from the wall clock, and random bags and volcanoes would differ from one run to
// the next) with its draw counter at zero, the classic phase tables in the order
// they start in (a classic run shuffles them in place), and none of the managers
// that read the assets on first use (the shop, the value table, the campaign map):
// a test's first use reads that test's assets, not those of whichever test built
// the manager before it, maybe with no assets at all.
class ProcessStatePerTest : public testing::EmptyTestEventListener {
public:
  ProcessStatePerTest() {
    for (std::size_t i = 0; i < _phases.size(); ++i) {
      _phases[i] = *ozz::rangeLevelPhases[i];
    }
  }

private:
  void OnTestStart(const testing::TestInfo&) override {
    ozz::GameUtils::setSeedClock([] { return 1'700'000'000u; });
    for (std::size_t i = 0; i < _phases.size(); ++i) {
      *ozz::rangeLevelPhases[i] = _phases[i];
    }
    ozz::GameShopManager::destroyInstance();
    ozz::ValueTableManager::destroyInstance();
    ozz::SelectLevelManager::destroyInstance();
  }

  std::array<std::array<int, 4>, ozz::rangeLevelPhases.size()> _phases;
};

// Game-wide test setup on top of the engine's test main. Screens are laid out on
// the game's own design, as the game gives it at start-up.
class GameTestEnvironment : public testing::Environment {
public:
  void SetUp() override {
    eng::ScreenMetrics::setDesign(ozz::GameDesign);
    testing::UnitTest::GetInstance()->listeners().Append(new ProcessStatePerTest);
  }
};

// Given before the test main runs, so that its private writable folder and the
// golden frames' update switch are the game's own OZZARD_ variables.
const bool identityGiven = (eng::AppEnvironment::setIdentity(ozz::GameIdentity), true);

const testing::Environment* const environment =
    testing::AddGlobalTestEnvironment(new GameTestEnvironment);

} // namespace
