/*
 * Checks the fixed game tables against each other and against the lookups in front of them.
 * Lookups are tried inside and outside their range, relic levels are tied to their chapter by
 * arithmetic and compared with the tools' JSON file, and the weight and phase lists are checked as
 * wholes. The cases only read the tables, so they can run in any order.
 */
#include "core/GameTables.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <numeric>
#include <stdexcept>

namespace ozz {
namespace {

TEST(GameTables, ChapterLookupsOutsideTheTableAreSafe) {
  // 0 and 8 are the nearest values outside the table; chapter 7, checked below, still has names
  // but neither relics nor a reward.
  for (int chapter : {0, -1, 8, 100}) {
    EXPECT_FALSE(isTableChapter(chapter));
    EXPECT_TRUE(chapterRelicLevelsOf(chapter).empty()) << chapter;
    EXPECT_EQ(chapterRewardOf(chapter), 0) << chapter;
    EXPECT_EQ(chapterNameOf(chapter), "") << chapter;
    EXPECT_EQ(chapterVietnameseNameOf(chapter), "") << chapter;
    // The lookup functions answer an unknown chapter with empty or 0, while at() on the table
    // itself throws, so an unchecked chapter number belongs in the functions.
    EXPECT_THROW(ChapterRewards.at(chapter), std::out_of_range);
    EXPECT_THROW(ChapterRelicLevels.at(chapter), std::out_of_range);
  }
  EXPECT_TRUE(chapterRelicLevelsOf(7).empty());
  EXPECT_EQ(chapterRewardOf(7), 0);
  EXPECT_EQ(chapterNameOf(7), "Dragon Lava");
  EXPECT_EQ(chapterVietnameseNameOf(7), "Dung Nham Rồng");
  EXPECT_EQ(chapterRewardOf(1), 500);
  EXPECT_EQ(chapterRewardOf(6), 2000);
}

TEST(GameTables, RelicLevelsLieInsideTheirOwnChapter) {
  for (int chapter = 1; chapter <= 6; ++chapter) {
    const auto& levels = chapterRelicLevelsOf(chapter);
    ASSERT_EQ(levels.size(), 4u) << chapter;
    EXPECT_TRUE(std::is_sorted(levels.begin(), levels.end()));
    for (int level : levels) {
      // With 20 levels to a chapter, level 20 gives 19 / 20 + 1 = 1 and level 21 gives 20 / 20 + 1
      // = 2.
      EXPECT_EQ((level - 1) / LevelsPerChapter + 1, chapter) << level;
    }
  }
}

// The level generator and the art templates read the relic levels from the tools'
// data file; a level with a relic and no relic picture, or the reverse, starts here.
TEST(GameTables, TheToolsReadTheSameRelicLevels) {
  std::ifstream in(OZZARD_TOOLS_RELICS);
  ASSERT_TRUE(in.good()) << OZZARD_TOOLS_RELICS;
  nlohmann::json tools = nlohmann::json::parse(in);
  ASSERT_TRUE(tools.is_object());
  std::map<int, std::vector<int>> read;
  for (const auto& [chapter, levels] : tools.items()) {
    read[std::stoi(chapter)] = levels.get<std::vector<int>>();
  }
  EXPECT_EQ(read, ChapterRelicLevels);
}

TEST(GameTables, VolcanoWeightsMatchProductsAndAddUpToOne) {
  EXPECT_EQ(VolcanoProducts.size(), VolcanoProductWeights.size());
  float sum = std::accumulate(VolcanoProductWeights.begin(), VolcanoProductWeights.end(), 0.0f);
  EXPECT_NEAR(sum, 1.0f, 1e-6f);
}

TEST(GameTables, DressUpStatesOutsideTheTableCountAsNone) {
  EXPECT_FLOAT_EQ(hatStrengthBonusOf(HatState::Sheriff), 0.15f);
  EXPECT_FLOAT_EQ(shirtStrengthBonusOf(ShirtState::Hunter), 0.05f);
  for (int bad : {-1, 4, 99}) {
    EXPECT_EQ(validHatState(bad), HatState::None) << bad;
    EXPECT_EQ(validShirtState(bad), ShirtState::Normal) << bad;
    // The cast makes a value that no enumerator has, so the bonus functions must check the range
    // themselves and not count on validHatState() or validShirtState() having run.
    EXPECT_FLOAT_EQ(hatStrengthBonusOf(static_cast<HatState>(bad)), 0.0f) << bad;
    EXPECT_FLOAT_EQ(shirtStrengthBonusOf(static_cast<ShirtState>(bad)), 0.0f) << bad;
  }
  EXPECT_EQ(validHatState(2), HatState::Marquis);
  EXPECT_EQ(validShirtState(3), ShirtState::Warrior);
}

TEST(GameTables, PhaseTablesCoverClassicLevelsOneToTwentyFour) {
  std::vector<int> all;
  for (const auto* phase : rangeLevelPhases) {
    all.insert(all.end(), phase->begin(), phase->end());
  }
  // Sorting hides the order inside the phases; a level that is missing or listed twice still
  // changes the result.
  std::sort(all.begin(), all.end());
  std::vector<int> expected(24);
  std::iota(expected.begin(), expected.end(), 1);
  EXPECT_EQ(all, expected);
}

} // namespace
} // namespace ozz
