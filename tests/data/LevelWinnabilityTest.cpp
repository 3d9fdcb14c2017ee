// Every shipped level, loaded through the real loader and played in the model by
// the model bot. Prints the margin (gold reached / gold needed) of every level,
// chapter by chapter, so the difficulty curve can be read.
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "base/Random.h"
#include "base/ScreenMetrics.h"
#include "core/GameMode.h"
#include "core/IngameManager.h"
#include "data/LevelDataManager.h"
#include "data/ValueTableManager.h"
#include "db/DBShopCollectItem.h"
#include "db/DatabaseQuery.h"
#include "platform/FileUtils.h"
#include "support/ModelLevelBot.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace ozz {
namespace {

namespace fs = std::filesystem;

constexpr int Seeds = 5;

class LevelWinnabilityTest : public testing::Test {
protected:
  void SetUp() override {
    _writable = eng::test::makeTemporaryFolder("ozzard-win");
    ASSERT_FALSE(_writable.empty());
    auto* files = eng::FileUtils::getInstance();
    files->setAssetRoot((fs::path(OZZARD_TEST_DATA) / "../../assets").lexically_normal().string());
    files->setWritablePath(_writable.string());
    ASSERT_TRUE(executeNonQuery(DBShopCollectItem::getCreateTableQuery()));
    eng::ScreenMetrics::reset();
    ValueTableManager::getInstance()->loadInitDataFromXML();
    eng::Log::setSink([this](const std::string& line) { _log.push_back(line); });
  }

  void TearDown() override {
    LevelDataManager::destroyInstance();
    eng::AutoreleasePool::getInstance()->clear();
    eng::Log::setSink({});
    eng::FileUtils::destroyInstance();
    IngameManager::getInstance()->setModeGame(GameMode::Classic);
    fs::remove_all(_writable);
  }

  // Plays one level with a few seeds; fails the test when it loads with a
  // complaint or is lost for most seeds. Returns the median margin.
  double playLevel(bool arcade, int number) {
    IngameManager* record = IngameManager::getInstance();
    record->setModeGame(arcade ? GameMode::Arcade : GameMode::Classic);
    std::vector<double> margins;
    std::string detail;
    std::vector<int> golds;
    int wins = 0;
    for (int seed = 0; seed < Seeds; ++seed) {
      if (arcade) {
        record->setNowLevel(number);
      } else {
        record->resetClassicMode(1u);
        record->setClassicNowLevel(number);
      }
      eng::Random::seed(static_cast<std::uint32_t>(1000 * number + seed));
      _log.clear();
      auto* manager = LevelDataManager::getInstance();
      const bool loaded = manager->loadLevelData();
      for (const std::string& line : _log) {
        // The lava's pictures come from the asset build, which this test does not need.
        if (line.find("lava/") == std::string::npos) {
          ADD_FAILURE() << (arcade ? "arcade " : "classic ") << number << ": " << line;
        }
      }
      if (!loaded) {
        ADD_FAILURE() << (arcade ? "arcade " : "classic ") << number << " did not load";
        return 0.0;
      }
      test::ModelLevelBot::Outcome outcome =
          test::ModelLevelBot(manager->getLevel(), manager->getCharacter()).play();
      wins += outcome.passed ? 1 : 0;
      golds.push_back(outcome.gold);
      detail += " " + std::to_string(outcome.gold) + "/" + std::to_string(outcome.needed) +
                (outcome.passed ? "" : outcome.unmet);
      margins.push_back(outcome.needed > 0 ? static_cast<double>(outcome.gold) / outcome.needed
                                           : 0.0);
      manager->cleanOldLevelData();
      eng::AutoreleasePool::getInstance()->clear();
    }
    EXPECT_GE(wins, Seeds / 2 + 1) << (arcade ? "arcade level " : "classic level ") << number
                                   << " is lost by the bot for most seeds:" << detail;
    std::sort(margins.begin(), margins.end());
    std::sort(golds.begin(), golds.end());
    // The generator sets each target from this line (tools/levelgen.py --calibrate).
    std::printf("measured %s %d %d\n", arcade ? "arcade" : "classic", number,
                golds[golds.size() / 2]);
    return margins[margins.size() / 2];
  }

  fs::path _writable;
  std::vector<std::string> _log;
};

TEST_F(LevelWinnabilityTest, EveryArcadeLevelCanBeWon) {
  for (int chapter = 1; chapter <= 6; ++chapter) {
    std::string line = "chapter " + std::to_string(chapter) + " margins:";
    for (int k = 1; k <= 20; ++k) {
      char text[16];
      std::snprintf(text, sizeof text, " %.2f", playLevel(true, 20 * (chapter - 1) + k));
      line += text;
    }
    std::printf("%s\n", line.c_str());
  }
}

TEST_F(LevelWinnabilityTest, EveryClassicLevelCanBeWon) {
  for (int phase = 1; phase <= 6; ++phase) {
    std::string line = "classic phase " + std::to_string(phase) + " margins:";
    for (int k = 1; k <= 4; ++k) {
      char text[16];
      std::snprintf(text, sizeof text, " %.2f", playLevel(false, 4 * (phase - 1) + k));
      line += text;
    }
    std::printf("%s\n", line.c_str());
  }
}

} // namespace
} // namespace ozz
