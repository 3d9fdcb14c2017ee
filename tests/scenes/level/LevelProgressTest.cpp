/*
 * Checks what LevelProgress decides after a level: where Next leads in arcade and classic play,
 * and what a second chance costs. The calls take no arguments, so the tests put mode, level,
 * counts and gems into the shared IngameManager record, make the call and read the record back.
 * Results meant to last are also looked up in UserDefault. The fixture provides a temporary folder
 * for written files and resets the game state before and after a test.
 */
#include "scenes/level/LevelProgress.h"

#include "core/IngameManager.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"
#include "support/GameStateReset.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace ozz {
namespace {

class LevelProgressTest : public testing::Test {
protected:
  void SetUp() override {
    _dir = eng::test::makeTemporaryFolder("ozzard-level-progress");
    ASSERT_FALSE(_dir.empty());
    eng::FileUtils::getInstance()->setWritablePath(_dir.string());
    test::resetGameState();
  }
  // State is reset while the folder still exists, FileUtils with its path into it goes next, and
  // the folder is deleted last.
  void TearDown() override {
    test::resetGameState();
    eng::FileUtils::destroyInstance();
    std::filesystem::remove_all(_dir);
  }

  static IngameManager* record() { return IngameManager::getInstance(); }

  std::filesystem::path _dir;
};

// Next plays the level after this one up to the last level that has one, except at
// a chapter's end; past it, and at a chapter's end, it returns to the map.
TEST_F(LevelProgressTest, ArcadeNextPlaysTheFollowingLevelOrReturnsToTheMap) {
  struct Case {
    int level;
    LevelProgress::Next next;
    int levelAfter;
  };
  // 19 steps on to 20, but 20, 40, 45 and 59 lead to the map, and then the level in the record
  // must stay as it was.
  const std::vector<Case> cases = {
      {1, LevelProgress::Next::Level, 2},   {19, LevelProgress::Next::Level, 20},
      {20, LevelProgress::Next::Map, 20},   {40, LevelProgress::Next::Map, 40},
      {44, LevelProgress::Next::Level, 45}, {45, LevelProgress::Next::Map, 45},
      {59, LevelProgress::Next::Map, 59},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    record()->setModeGame(GameMode::Arcade);
    record()->setNowLevel(c.level);
    EXPECT_EQ(LevelProgress::advance(), c.next);
    EXPECT_EQ(record()->getNowLevel(), c.levelAfter);
  }
}

// A classic run goes on level by level until its 24th level is passed, which
// completes the run and is kept in the player's settings.
TEST_F(LevelProgressTest, ClassicNextGoesOnUntilTheRunIsComplete) {
  struct Case {
    int passed;
    LevelProgress::Next next;
    int passedAfter;
  };
  // The count excludes the level just played: with 23 passed, the 24th has been finished, and the
  // count stays at 23.
  const std::vector<Case> cases = {
      {0, LevelProgress::Next::Level, 1},
      {22, LevelProgress::Next::Level, 23},
      {23, LevelProgress::Next::RunComplete, 23},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.passed);
    record()->setModeGame(GameMode::Classic);
    record()->setIsPassedClassicChapter(false);
    record()->setPassedClassicLevelNumber(c.passed);
    int runs = record()->getPassedClassicChapterNumber();
    EXPECT_EQ(LevelProgress::advance(), c.next);
    EXPECT_EQ(record()->getPassedClassicLevelNumber(), c.passedAfter);
    bool complete = c.next == LevelProgress::Next::RunComplete;
    EXPECT_EQ(record()->getIsPassedClassicChapter(), complete);
    EXPECT_EQ(record()->getPassedClassicChapterNumber(), runs + (complete ? 1 : 0));
    if (complete) {
      EXPECT_EQ(eng::UserDefault::getInstance()->getIntegerForKey("classic_passed_chapter"),
                runs + 1);
    }
  }
}

// Three second chances at rising prices; with too few gems nothing is taken.
TEST_F(LevelProgressTest, SecondChancesCostMoreEachTimeAndEndAfterTheThird) {
  struct Case {
    int bought;
    int gems;
    LevelProgress::SecondChance result;
    int gemsAfter;
  };
  // The prices follow from the gems: 5 - 0 = 5, 12 - 2 = 10 and 20 - 0 = 20. The refused 4 and 9
  // gems are one short, and after three purchases even 100 gems do not help.
  const std::vector<Case> cases = {
      {0, 5, LevelProgress::SecondChance::Bought, 0},
      {0, 4, LevelProgress::SecondChance::TooFewGems, 4},
      {1, 12, LevelProgress::SecondChance::Bought, 2},
      {1, 9, LevelProgress::SecondChance::TooFewGems, 9},
      {2, 20, LevelProgress::SecondChance::Bought, 0},
      {3, 100, LevelProgress::SecondChance::NotOffered, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bought << " bought, " << c.gems << " gems");
    record()->setSaveMeTimes(c.bought);
    record()->setTotalDiamond(c.gems);
    // Asked before buying, because a purchase raises the count this answer depends on: from 2
    // bought it becomes 3, and the offer is gone.
    EXPECT_EQ(LevelProgress::isSecondChanceOffered(), c.bought < 3);
    EXPECT_EQ(LevelProgress::buySecondChance(), c.result);
    bool bought = c.result == LevelProgress::SecondChance::Bought;
    EXPECT_EQ(record()->getSaveMeTimes(), c.bought + (bought ? 1 : 0));
    EXPECT_EQ(record()->getTotalDiamond(), c.gemsAfter);
    if (bought) {
      EXPECT_EQ(eng::UserDefault::getInstance()->getIntegerForKey("user_total_diamond"),
                c.gemsAfter);
    }
  }
}

} // namespace
} // namespace ozz
