// Every shipped level, loaded through the real loader and played in the model by
// the model bot. Prints the margin (gold reached / gold needed) of every level,
// chapter by chapter, so the difficulty curve can be read.
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "base/ScreenMetrics.h"
#include "core/GameMode.h"
#include "core/GameUtils.h"
#include "core/IngameManager.h"
#include "data/LevelDataManager.h"
#include "data/ValueTableManager.h"
#include "db/DBShopCollectItem.h"
#include "db/DatabaseQuery.h"
#include "platform/FileUtils.h"
#include "scenes/level/LevelStateHash.h"
#include "scenes/level/ReplayFile.h"
#include "support/ModelLevelBot.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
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

  // Starts a level the way the game's level start does: its seed goes to every
  // random source, the random bags' and the volcanoes' draws included, so that
  // the level plays the same whatever was played before it in the process.
  // Fails the test when the level loads with a complaint or not at all.
  LevelDataManager* startLevel(bool arcade, int number, std::uint32_t seed) {
    IngameManager* record = IngameManager::getInstance();
    record->setModeGame(arcade ? GameMode::Arcade : GameMode::Classic);
    if (arcade) {
      record->setNowLevel(number);
    } else {
      record->resetClassicMode(1u);
      record->setClassicNowLevel(number);
    }
    GameUtils::setRunSeed(seed);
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
      return nullptr;
    }
    return manager;
  }

  static void endLevel(LevelDataManager* manager) {
    manager->cleanOldLevelData();
    eng::AutoreleasePool::getInstance()->clear();
  }

  // Plays one level with a few seeds; fails the test when the level is lost for
  // most seeds. Returns the median margin.
  double playLevel(bool arcade, int number) {
    std::vector<double> margins;
    std::string detail;
    std::vector<int> golds;
    int wins = 0;
    for (int seed = 0; seed < Seeds; ++seed) {
      LevelDataManager* manager =
          startLevel(arcade, number, static_cast<std::uint32_t>(1000 * number + seed));
      if (manager == nullptr) {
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
      endLevel(manager);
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

  // The model's state after every frame of one play by the bot.
  std::vector<ReplayFile::Fields> trace(bool arcade, int number, std::uint32_t seed) {
    std::vector<ReplayFile::Fields> frames;
    LevelDataManager* manager = startLevel(arcade, number, seed);
    if (manager == nullptr) {
      return frames;
    }
    test::ModelLevelBot bot(manager->getLevel(), manager->getCharacter());
    bot.setFrameListener([&] {
      frames.push_back(LevelStateHash::modelFieldsOf(manager->getLevel(), manager->getCharacter()));
    });
    bot.play();
    endLevel(manager);
    return frames;
  }

  fs::path _writable;
  std::vector<std::string> _log;
};

// A level started after others plays as it does started first from the same
// seed, or a replay recorded late in a session would not replay alone. The
// levels are played in one order, then in the other, and must agree frame by
// frame. The random bags' and the volcanoes' draws follow a count kept for the
// whole process, which only a level start puts back.
TEST_F(LevelWinnabilityTest, ALevelPlaysTheSameWhateverWasPlayedBeforeIt) {
  struct Start {
    bool arcade;
    int number;
    const char* kind;
  };
  const std::vector<Start> starts = {
      {true, 4, "random bags"},
      {true, 47, "a volcano, a shark and moles"},
      {true, 89, "played by taps, with a volcano"},
      {true, 93, "a volcano, moles and thieves"},
      {true, 120, "the dragon"},
      {false, 24, "the classic run's last"},
  };
  auto seedOf = [](const Start& start) { return static_cast<std::uint32_t>(7919 * start.number); };
  std::vector<std::vector<ReplayFile::Fields>> first;
  for (const Start& start : starts) {
    first.push_back(trace(start.arcade, start.number, seedOf(start)));
  }
  for (std::size_t i = starts.size(); i-- > 0;) {
    const Start& start = starts[i];
    const std::vector<ReplayFile::Fields> again = trace(start.arcade, start.number, seedOf(start));
    const std::string name = std::string(start.arcade ? "arcade " : "classic ") +
                             std::to_string(start.number) + " (" + start.kind + ")";
    ASSERT_FALSE(again.empty()) << name;
    const std::size_t frames = std::min(first[i].size(), again.size());
    const auto parted = std::mismatch(first[i].begin(), first[i].begin() + frames, again.begin());
    if (parted.first != first[i].begin() + frames) {
      const auto field =
          std::mismatch(parted.first->begin(), parted.first->end(), parted.second->begin());
      ADD_FAILURE() << name << " parts at frame " << (parted.first - first[i].begin())
                    << " when played again after other levels: " << field.first->first << " "
                    << field.first->second << ", then " << field.second->second;
      continue;
    }
    EXPECT_EQ(first[i].size(), again.size()) << name << " lasts another number of frames";
  }
}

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
