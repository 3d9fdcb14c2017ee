/*
 * Tests the player's record: its defaults, what it saves, how it treats stored values, and the
 * rules for levels, chapters, rewards and classic runs. The record is a single instance that takes
 * its values from the UserDefault store when it is built, so cases write keys, flush, restart and
 * look at a new instance. saveDataToDB() stores nothing in classic mode, but relics and the daily
 * bonus are stored at once in that mode too. The classic phase tables are global and shuffled in
 * place, so a case that resets a run must restore them.
 */
#include "core/IngameManager.h"

#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "core/GameTables.h"
#include "core/GameUtils.h"
#include "db/DatabaseQuery.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <numeric>
#include <set>
#include <string>
#include <vector>

namespace ozz {
namespace {

namespace fs = std::filesystem;

class IngameManagerTest : public testing::Test {
protected:
  void SetUp() override {
    _dir = eng::test::makeTemporaryFolder("ozzard-ingame");
    ASSERT_FALSE(_dir.empty());
    // The path comes first because the store and the record are built on demand and work with
    // files under it. The old instances are then dropped so that no value from an earlier case is
    // carried over.
    eng::FileUtils::getInstance()->setWritablePath(_dir.string());
    eng::UserDefault::discardInstance();
    IngameManager::destroyInstance();
    // With no query set, a record without a stored language falls back to English.
    IngameManager::setDeviceLanguageQuery({});
  }
  void TearDown() override {
    // A case's sink may refer to a vector local to that case, so it is removed before the teardown
    // below can log anything.
    eng::Log::setSink({});
    IngameManager::destroyInstance();
    IngameManager::setDeviceLanguageQuery({});
    eng::UserDefault::discardInstance();
    eng::AudioEngine::destroyInstance();
    eng::FileUtils::destroyInstance();
    // The folder goes last, once the objects that work with files in it are gone.
    fs::remove_all(_dir);
  }

  // Builds the record when there is none. A pointer taken before restart() points to a destroyed
  // record afterwards, so cases fetch it again.
  static IngameManager* record() { return IngameManager::getInstance(); }
  static eng::UserDefault* store() { return eng::UserDefault::getInstance(); }

  // A new process: only what reached the file survives.
  static void restart() {
    IngameManager::destroyInstance();
    eng::UserDefault::discardInstance();
  }

  fs::path _dir;
};

TEST_F(IngameManagerTest, FreshInstallDefaults) {
  IngameManager* r = record();
  EXPECT_EQ(r->getLoadingType(), LoadingType::Launch);
  EXPECT_EQ(r->getLangType(), LangType::English);
  EXPECT_EQ(r->getNowLevel(), 1);
  EXPECT_FLOAT_EQ(r->getNowUserCash(), 500.0f);
  EXPECT_EQ(r->getNowUserLevel(), 1);
  EXPECT_EQ(r->getNowUserChapter(), 1);
  EXPECT_EQ(r->getNowUserChapterShowDialog(), 1);
  EXPECT_EQ(r->getBonusDaily(), "0000-00-00");
  EXPECT_EQ(r->getHatState(), HatState::None);
  EXPECT_EQ(r->getShirtState(), ShirtState::Normal);
  EXPECT_FLOAT_EQ(r->getVolumeMusic(), 50.0f);
  EXPECT_FLOAT_EQ(r->getVolumeSound(), 50.0f);
  EXPECT_EQ(r->getModeGame(), GameMode::Classic);
  EXPECT_EQ(r->getClassicNowLevel(), 1);
  EXPECT_FLOAT_EQ(r->getClassicTotalGold(), 0.0f);
  EXPECT_FLOAT_EQ(r->getClassicTargetGold(), 0.0f);
  EXPECT_FLOAT_EQ(r->getClassicBestTotal(), 0.0f);
  EXPECT_EQ(r->getClassicSmallBombNumber(), 3);
  EXPECT_EQ(r->getPassedClassicLevelNumber(), 0);
  EXPECT_EQ(r->getSaveMeTimes(), 0);
  EXPECT_EQ(r->getPassedClassicChapterNumber(), 0);
  EXPECT_FALSE(r->getIsPassedClassicChapter());
  EXPECT_EQ(r->getTotalDiamond(), 5);
  EXPECT_TRUE(r->canEarnBonusDaily());
  // Reading defaults must not create the settings file; it appears only when something is saved.
  EXPECT_FALSE(fs::exists(store()->getFilePath()));
}

TEST_F(IngameManagerTest, ArcadeSaveSurvivesARestart) {
  IngameManager* r = record();
  // A new record starts in classic mode, in which the save below would write nothing.
  r->setModeGame(GameMode::Arcade);
  r->setHatState(HatState::Sheriff);
  r->setShirtState(ShirtState::Marquis);
  r->setLangType(LangType::Vietnamese);
  r->setNowUserCash(1234.5f);
  r->setVolumeMusic(20.0f);
  r->setVolumeSound(80.0f);
  r->setNowUserLevel(27);
  r->setNowUserChapter(2);
  r->setBonusDaily("2016-08-05");
  r->setTotalDiamond(17);
  r->setClassicBestTotal(9000.0f);
  r->saveDataToDB(false);
  restart();

  r = record();
  EXPECT_EQ(r->getHatState(), HatState::Sheriff);
  EXPECT_EQ(r->getShirtState(), ShirtState::Marquis);
  EXPECT_EQ(r->getLangType(), LangType::Vietnamese);
  EXPECT_FLOAT_EQ(r->getNowUserCash(), 1234.5f);
  EXPECT_FLOAT_EQ(r->getVolumeMusic(), 20.0f);
  EXPECT_FLOAT_EQ(r->getVolumeSound(), 80.0f);
  EXPECT_EQ(r->getNowUserLevel(), 27);
  EXPECT_EQ(r->getNowUserChapter(), 2);
  // This value was not set above: after a restart it follows the stored chapter.
  EXPECT_EQ(r->getNowUserChapterShowDialog(), 2);
  EXPECT_EQ(r->getBonusDaily(), "2016-08-05");
  EXPECT_EQ(r->getTotalDiamond(), 17);
  EXPECT_FLOAT_EQ(r->getClassicBestTotal(), 9000.0f);
  // The mode and the run position are never stored.
  EXPECT_EQ(r->getModeGame(), GameMode::Classic);
}

TEST_F(IngameManagerTest, ClassicModeWritesNothingUntilAnArcadeSave) {
  IngameManager* r = record();
  r->setModeGame(GameMode::Classic);
  r->setVolumeMusic(10.0f);
  r->setNowUserCash(99999.0f);
  r->saveDataToDB(true);
  EXPECT_FALSE(fs::exists(store()->getFilePath()));
  restart();
  EXPECT_FLOAT_EQ(record()->getVolumeMusic(), 50.0f);
  EXPECT_FLOAT_EQ(record()->getNowUserCash(), 500.0f);

  // What counts is the mode at the time of the save. The volume is set while the mode is still
  // classic, and is kept because arcade is chosen before saving.
  record()->setVolumeMusic(10.0f);
  record()->setModeGame(GameMode::Arcade);
  record()->saveDataToDB(false);
  restart();
  EXPECT_FLOAT_EQ(record()->getVolumeMusic(), 10.0f);
}

TEST_F(IngameManagerTest, StoredValuesOutsideTheirRangeAreReadSafely) {
  // Hats and shirts run from 0 to 3, so 4, 7 and -1 become the plain look, and negative cash or
  // gems become 0. The last row shows that values in range come through unchanged.
  struct Case {
    float cash;
    int gems;
    int hat;
    int shirt;
    float wantCash;
    int wantGems;
    HatState wantHat;
    ShirtState wantShirt;
  } cases[] = {
      {-10.0f, -3, 7, -1, 0.0f, 0, HatState::None, ShirtState::Normal},
      {0.0f, 0, 4, 4, 0.0f, 0, HatState::None, ShirtState::Normal},
      {42.0f, 8, 1, 3, 42.0f, 8, HatState::Hunter, ShirtState::Warrior},
  };
  for (const auto& c : cases) {
    // Raw values go straight into the store, past the record. They need the flush because
    // restart() throws away what is only in memory.
    store()->setFloatForKey("user_cash", c.cash);
    store()->setIntegerForKey("user_total_diamond", c.gems);
    store()->setIntegerForKey("now_hat", c.hat);
    store()->setIntegerForKey("now_shirt", c.shirt);
    store()->flush();
    restart();
    EXPECT_FLOAT_EQ(record()->getNowUserCash(), c.wantCash) << c.cash;
    EXPECT_EQ(record()->getTotalDiamond(), c.wantGems) << c.gems;
    EXPECT_EQ(record()->getHatState(), c.wantHat) << c.hat;
    EXPECT_EQ(record()->getShirtState(), c.wantShirt) << c.shirt;
  }
}

// Progress one past the campaign is what finishing it leaves; anything further is
// held at the nearest value the game writes, so no level arithmetic overflows.
TEST_F(IngameManagerTest, StoredProgressBeyondTheCampaignIsHeldWithinIt) {
  // Chapters are held to 1..8 and levels to 1..141, that is, one past 7 chapters of 20 levels.
  // Each is held on its own: the smallest int with the largest gives chapter 1 and level 141.
  struct Case {
    int chapter;
    int level;
    int wantChapter;
    int wantLevel;
  } cases[] = {
      {3, 47, 3, 47},
      {8, 141, 8, 141},
      {0, 0, 1, 1},
      {std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 1, 141},
      {std::numeric_limits<int>::max(), -5, 8, 1},
  };
  for (const auto& c : cases) {
    store()->setIntegerForKey("now_chapter_key", c.chapter);
    store()->setIntegerForKey("now_level_key", c.level);
    store()->flush();
    std::vector<std::string> lines;
    // The sink has to be in place before the record is rebuilt, because the correction is logged
    // while the stored values are read.
    eng::Log::setSink([&lines](const std::string& line) { lines.push_back(line); });
    restart();
    record();
    eng::Log::setSink({});
    EXPECT_EQ(record()->getNowUserChapter(), c.wantChapter) << c.chapter;
    EXPECT_EQ(record()->getNowUserLevel(), c.wantLevel) << c.level;
    // The usable level stops at the end of the unlocked chapter: chapter 3 with level 47 gives
    // min(47, 60) = 47, while chapter 1 with level 141 gives 20.
    EXPECT_EQ(record()->getValidUserLevel(), std::min(c.wantLevel, c.wantChapter * 20));
    // A corrected value must leave a line in the log, and a row that needed no correction must
    // leave none.
    const bool held = c.chapter != c.wantChapter || c.level != c.wantLevel;
    EXPECT_EQ(!lines.empty(), held) << c.chapter << " " << c.level;
  }
}

TEST_F(IngameManagerTest, DeviceLanguageDecidesOnlyUntilAChoiceIsStored) {
  // stored separates a missing key from a stored 0. A stored 0 means English even on a Vietnamese
  // device, and an unknown number such as 9 reads as English as well.
  struct Case {
    bool stored;
    int storedLang;
    bool deviceVietnamese;
    LangType want;
  } cases[] = {
      {false, 0, false, LangType::English},  {false, 0, true, LangType::Vietnamese},
      {true, 0, true, LangType::English},    {true, 1, false, LangType::Vietnamese},
      {true, 1, true, LangType::Vietnamese}, {true, 9, false, LangType::English},
  };
  for (const auto& c : cases) {
    // The store's file carries over from row to row, so the previous row's choice is removed
    // first.
    store()->deleteValueForKey("user_lang");
    if (c.stored) {
      store()->setIntegerForKey("user_lang", c.storedLang);
    }
    store()->flush();
    restart();
    bool vietnamese = c.deviceVietnamese;
    // Set after the restart and before record(), so that the new record finds it when it settles
    // its language.
    IngameManager::setDeviceLanguageQuery([vietnamese] { return vietnamese; });
    EXPECT_EQ(record()->getLangType(), c.want)
        << c.stored << " " << c.storedLang << " " << c.deviceVietnamese;
  }
}

TEST_F(IngameManagerTest, ChapterArithmetic) {
  struct Case {
    int level;
    int chapter;
  } chapters[] = {{1, 1}, {20, 1}, {21, 2}, {40, 2}, {41, 3}, {120, 6}, {121, 7}};
  for (const auto& c : chapters) {
    EXPECT_EQ(IngameManager::getChapter(c.level), c.chapter) << c.level;
  }

  IngameManager* r = record();
  r->setNowLevel(20);
  EXPECT_EQ(r->getNowChapter(), 1);
  EXPECT_TRUE(r->isLastLevelOfChapter(1));
  EXPECT_TRUE(r->isLastLevelOfNowChapter());
  r->setNowLevel(21);
  EXPECT_EQ(r->getNowChapter(), 2);
  EXPECT_FALSE(r->isLastLevelOfNowChapter());
  EXPECT_FALSE(r->isLastLevelOfChapter(1));

  // The smaller of the user's level and chapter times 20: level 23 in chapter 1 gives 20, and
  // level 41 in chapter 2 gives 40.
  struct Valid {
    int userLevel;
    int userChapter;
    int valid;
  } valids[] = {{23, 1, 20}, {20, 1, 20}, {15, 1, 15}, {23, 2, 23}, {41, 2, 40}};
  for (const auto& c : valids) {
    r->setNowUserLevel(c.userLevel);
    r->setNowUserChapter(c.userChapter);
    EXPECT_EQ(r->getValidUserLevel(), c.valid) << c.userLevel << "/" << c.userChapter;
  }
  r->setNowUserLevel(5);
  // Counts up from the user's level of 5, not from the level being played, which is still 21.
  r->unlockNewLevel();
  EXPECT_EQ(r->getNowUserLevel(), 6);
}

TEST_F(IngameManagerTest, CompletingAChapterPaysItsReward) {
  // Chapters 7 and 8 have no reward, yet finishing them still moves the chapter on by one.
  struct Case {
    int chapter;
    float reward;
  } cases[] = {{1, 500}, {2, 800}, {6, 2000}, {7, 0}, {8, 0}};
  for (const auto& c : cases) {
    record()->setNowUserCash(100.0f);
    record()->setNowUserChapter(c.chapter);
    record()->unlockNewChapter();
    EXPECT_FLOAT_EQ(record()->getNowUserCash(), 100.0f + c.reward) << c.chapter;
    EXPECT_EQ(record()->getNowUserChapter(), c.chapter + 1);
  }
}

TEST_F(IngameManagerTest, RelicsNeedAllFourAndAreStoredAtOnce) {
  IngameManager* r = record();
  EXPECT_EQ(r->getChapterItemQuantities(1), (std::vector<bool>{false, false, false, false}));
  // Chapter 1 has its relics on levels 4, 8, 13 and 17, and the flags follow that order. Leaving
  // out 13 leaves the third flag false.
  for (int level : {4, 8, 17}) {
    r->unlockChapterItem(level);
  }
  EXPECT_EQ(r->getChapterItemQuantities(1), (std::vector<bool>{true, true, false, true}));
  EXPECT_FALSE(r->didCollectEnoughChapterItems(1));
  r->unlockChapterItem(13);
  EXPECT_TRUE(r->didCollectEnoughChapterItems(1));
  EXPECT_FALSE(r->didCollectEnoughChapterItems(2));

  // Nothing called saveDataToDB() and the mode is still classic, so the relics can survive only if
  // unlockChapterItem() stored them itself.
  restart();
  EXPECT_TRUE(record()->didCollectEnoughChapterItems(1));
  EXPECT_TRUE(eng::UserDefault::getInstance()->getBoolForKey("chapter_item_13", false));
  // These chapters have no relics. Having all of none must not count as a full set.
  for (int chapter : {0, 7, 8, -1}) {
    EXPECT_TRUE(record()->getChapterItemQuantities(chapter).empty()) << chapter;
    EXPECT_FALSE(record()->didCollectEnoughChapterItems(chapter)) << chapter;
  }
}

TEST_F(IngameManagerTest, DailyBonusOncePerDayAndStoredInAnyMode) {
  IngameManager* r = record();
  // In this mode saveDataToDB() stores nothing, so the bonus found after the restart must have
  // been stored by earnDailyBonusCash() itself.
  ASSERT_EQ(r->getModeGame(), GameMode::Classic);
  ASSERT_TRUE(r->canEarnBonusDaily());
  // An amount of zero or less is ignored altogether: the cash stays and the day's bonus is not
  // used up.
  r->earnDailyBonusCash(0);
  r->earnDailyBonusCash(-50);
  EXPECT_FLOAT_EQ(r->getNowUserCash(), 500.0f);
  EXPECT_TRUE(r->canEarnBonusDaily());

  r->earnDailyBonusCash(200);
  EXPECT_FLOAT_EQ(r->getNowUserCash(), 700.0f);
  EXPECT_EQ(r->getBonusDaily(), GameUtils::getNowDate());
  EXPECT_FALSE(r->canEarnBonusDaily());

  restart();
  EXPECT_FLOAT_EQ(record()->getNowUserCash(), 700.0f);
  EXPECT_FALSE(record()->canEarnBonusDaily());
  record()->setBonusDaily(GameUtils::formatDate(2000, 12, 31));
  EXPECT_TRUE(record()->canEarnBonusDaily());
}

TEST_F(IngameManagerTest, GoldToUserCashRoundsUp) {
  struct Case {
    // 50 gold make one unit of cash, and any remainder is rounded up: 51 / 50 = 1.02 gives 2, and
    // 1234 / 50 = 24.68 gives 25.
    float gold;
    float cash;
  } cases[] = {{0, 0}, {1, 1}, {50, 1}, {51, 2}, {100, 2}, {1234, 25}};
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(IngameManager::goldToUserCash(c.gold), c.cash) << c.gold;
  }
}

TEST_F(IngameManagerTest, ClassicRunShufflesEveryPhaseTheSameWay) {
  const std::array<std::array<int, 4>, 6> original = {{{1, 2, 3, 4},
                                                       {5, 6, 7, 8},
                                                       {9, 10, 11, 12},
                                                       {13, 14, 15, 16},
                                                       {17, 18, 19, 20},
                                                       {21, 22, 23, 24}}};
  auto restoreTables = [&] {
    // rangeLevelPhases holds pointers, so this writes into the phase tables themselves.
    for (std::size_t i = 0; i < original.size(); ++i) {
      *rangeLevelPhases[i] = original[i];
    }
  };

  // The count of passed chapters is read from the store and must outlive every reset, unlike the
  // run values dirtied below, which must go back to their starting values.
  store()->setIntegerForKey("classic_passed_chapter", 3);
  IngameManager* r = record();
  r->setSaveMeTimes(2);
  r->setClassicTotalGold(500.0f);
  r->setClassicSmallBombNumber(-1);
  r->setPassedClassicLevelNumber(9);
  r->setIsPassedClassicChapter(true);

  std::set<std::vector<int>> orders;
  for (std::uint32_t seed : {1u, 2u, 3u, 77u, 123456u, 4000000000u}) {
    // The reset shuffles whatever order the tables are in. Without this step a run would depend on
    // the seeds before it, and the same-seed check below would not hold.
    restoreTables();
    r->resetClassicMode(seed);
    EXPECT_EQ(r->getSaveMeTimes(), 0);
    EXPECT_FLOAT_EQ(r->getClassicTotalGold(), 0.0f);
    EXPECT_FLOAT_EQ(r->getClassicTargetGold(), 0.0f);
    EXPECT_EQ(r->getClassicSmallBombNumber(), 3);
    EXPECT_EQ(r->getPassedClassicLevelNumber(), 0);
    EXPECT_EQ(r->getPassedClassicChapterNumber(), 3);
    EXPECT_FALSE(r->getIsPassedClassicChapter());
    EXPECT_EQ(r->getClassicNowLevel(), rangeLevelPhase1[0]);

    std::vector<int> run = {r->getClassicNowLevel()};
    // The number of passed levels picks the place in the run: 6 passed means phase index 6 / 4 = 1
    // and slot 6 % 4 = 2.
    for (int passed = 1; passed < 24; ++passed) {
      r->setPassedClassicLevelNumber(passed);
      r->updateNewClassicLevel();
      run.push_back(r->getClassicNowLevel());
    }
    for (int i = 0; i < 24; ++i) {
      EXPECT_EQ((run[static_cast<std::size_t>(i)] - 1) / 4, i / 4) << "position " << i;
      // All phases share one shuffle. If the run opens with 3, 1, 4, 2, the second phase must be
      // 7, 5, 8, 6, which is 4 higher slot by slot.
      EXPECT_EQ(run[static_cast<std::size_t>(i)] - run[static_cast<std::size_t>(i % 4)], i / 4 * 4);
    }
    // The first four levels are enough to tell orders apart, since the later phases repeat them.
    orders.insert(std::vector<int>(run.begin(), run.begin() + 4));

    restoreTables();
    r->resetClassicMode(seed);
    EXPECT_EQ(r->getClassicNowLevel(), run[0]) << "same seed, same run";
  }
  EXPECT_GT(orders.size(), 1u);

  // Past the last phase the run stays in it.
  r->setPassedClassicLevelNumber(25);
  r->updateNewClassicLevel();
  // 25 / 4 = 6 is beyond the last phase index, 5, so the last phase is kept, and 25 % 4 = 1 picks
  // its second slot.
  EXPECT_EQ(r->getClassicNowLevel(), rangeLevelPhase6[1]);
  // The tables outlive this case, so later tests in the process get them back in order.
  restoreTables();
}

TEST_F(IngameManagerTest, InitDatabaseCreatesTheTableAndSetsVolumes) {
  // Only the music volume is stored; sound keeps its default of 50. The record counts to 100 and
  // the audio engine to 1, so 20 becomes 0.2 and 50 becomes 0.5.
  store()->setFloatForKey("own_music_vol", 20.0f);
  store()->flush();
  restart();
  record()->initDatabase();
  EXPECT_TRUE(fs::exists(getDatabaseName()));
  EXPECT_FLOAT_EQ(eng::AudioEngine::getInstance()->getBackgroundMusicVolume(), 0.2f);
  EXPECT_FLOAT_EQ(eng::AudioEngine::getInstance()->getEffectsVolume(), 0.5f);
  // Succeeds only if the table exists, even though it holds no rows yet.
  EXPECT_TRUE(executeNonQuery("SELECT * FROM shop_col_items"));
}

} // namespace
} // namespace ozz
