#include "bridge/desktop/DesktopHostServices.h"
#include "bridge/HostCallbackQueue.h"
#include "bridge/JNIWrapper.h"
#include "core/IngameManager.h"
#include "data/GameShopManager.h"
#include "platform/FileUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using ozz::DesktopHostServices;
using ozz::HostCallbackQueue;

// Each case gets an empty directory of its own under the process's writable one.
class DesktopHostTest : public ::testing::Test {
protected:
  // The directory is named after the running test and emptied first, so files from an earlier run
  // do not count. Draining removes reports that an earlier case left in the shared queue.
  void SetUp() override {
    _dir = std::filesystem::path(eng::FileUtils::getInstance()->getWritablePath()) /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(_dir);
    std::filesystem::create_directories(_dir);
    HostCallbackQueue::getInstance().drain();
  }
  void TearDown() override { HostCallbackQueue::getInstance().drain(); }

  // Returns the whole file as text; a file that cannot be opened reads as empty.
  std::string read(const char* name) const {
    std::ifstream in(_dir / name);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
  }

  std::filesystem::path _dir;
};

// A tab separates fields and a newline ends the event, so both become spaces inside a value and
// each event keeps four fields. The second host adds to the file without truncating it.
TEST_F(DesktopHostTest, AnalyticsEventsAreAppendedToTheLogFileOneLineEach) {
  DesktopHostServices host(_dir.string());
  EXPECT_TRUE(host.analyticsSendEvent("MainShop", "Buy", "Item 205", 1));
  EXPECT_TRUE(host.analyticsSendEvent("Home", "Click", "two\tfields\nand a line", 3));
  DesktopHostServices later(_dir.string());
  EXPECT_TRUE(later.analyticsSendEvent("InGame", "Win", "Level 7", 1));
  EXPECT_EQ("MainShop\tBuy\tItem 205\t1\n"
            "Home\tClick\ttwo fields and a line\t3\n"
            "InGame\tWin\tLevel 7\t1\n",
            read(DesktopHostServices::AnalyticsFileName));
}

// The host is built before the writable path changes, yet the score lands in the new place: the
// path is looked up when writing, not at construction.
TEST_F(DesktopHostTest, WithoutADirectoryTheFilesFollowTheWritableDirectory) {
  std::string previous = eng::FileUtils::getInstance()->getWritablePath();
  DesktopHostServices host;
  eng::FileUtils::getInstance()->setWritablePath(_dir.string());
  EXPECT_TRUE(host.submitScoreToLeaderBoard(77));
  eng::FileUtils::getInstance()->setWritablePath(previous);
  EXPECT_EQ("77\n", read(DesktopHostServices::LeaderboardFileName));
}

// The parent directory does not exist and is not created for the log, so the call answers false.
TEST_F(DesktopHostTest, AnUnwritableAnalyticsLogDeclines) {
  DesktopHostServices host((_dir / "missing" / "dir").string());
  EXPECT_FALSE(host.analyticsSendEvent("a", "b", "c", 1));
}

TEST_F(DesktopHostTest, TheLeaderboardKeepsTheBestScoresAcrossRuns) {
  {
    DesktopHostServices host(_dir.string());
    // Twelve scores go in and ten stay: 0 and 50 drop out, while the two scores of 100 both keep a
    // place. A score that does not last is still accepted with true.
    for (int score : {300, 100, 1200, 100, 50, 900, 0, 700, 400, 250, 800, 60}) {
      EXPECT_TRUE(host.submitScoreToLeaderBoard(score));
    }
  }
  DesktopHostServices restarted(_dir.string());
  EXPECT_EQ((std::vector<int>{1200, 900, 800, 700, 400, 300, 250, 100, 100, 60}),
            restarted.readLeaderboard());
  EXPECT_TRUE(restarted.showLeaderBoard());
}

// A line counts only if all of it is a number, so "12x" is dropped while -3 stays. The next save
// writes just the scores, with 42 sorted between 500 and -3.
TEST_F(DesktopHostTest, AGarbledLeaderboardFileKeepsOnlyItsScores) {
  std::ofstream(_dir / DesktopHostServices::LeaderboardFileName) << "500\nnot a score\n12x\n\n-3\n";
  DesktopHostServices host(_dir.string());
  EXPECT_EQ((std::vector<int>{500, -3}), host.readLeaderboard());
  EXPECT_TRUE(host.submitScoreToLeaderBoard(42));
  EXPECT_EQ("500\n42\n-3\n", read(DesktopHostServices::LeaderboardFileName));
}

TEST_F(DesktopHostTest, ALeaderboardWithWindowsLineEndsKeepsItsScoresOnTheNextSave) {
  // Binary mode writes the carriage returns exactly as given on every platform.
  std::ofstream(_dir / DesktopHostServices::LeaderboardFileName, std::ios::binary)
      << "900\r\n300\r\n";
  DesktopHostServices host(_dir.string());
  EXPECT_EQ((std::vector<int>{900, 300}), host.readLeaderboard());
  EXPECT_TRUE(host.submitScoreToLeaderBoard(500));
  EXPECT_EQ("900\n500\n300\n", read(DesktopHostServices::LeaderboardFileName));
}

TEST_F(DesktopHostTest, PurchasesAndVideosAreGrantedThroughTheStoreReportPath) {
  // An empty shop and a zero balance replace whatever earlier cases left in these singletons.
  ozz::GameShopManager::getInstance()->parseShopDataFromXML("<shop_game/>");
  ozz::IngameManager::getInstance()->setTotalDiamond(0);
  auto previous = ozz::HostServices::install(std::make_unique<DesktopHostServices>(_dir.string()));
  EXPECT_EQ(1, ozz::JNIWrapper::getJNIWrapper()->jni_callPurchaseItem(15052602));
  ozz::JNIWrapper::getJNIWrapper()->jni_callShowVideoAds();
  // The earlier host can return before the drain, because the two reports already wait in the
  // queue.
  ozz::HostServices::install(std::move(previous));
  // Applied at the next frame, on the main thread, like the store's reports.
  EXPECT_EQ(2u, HostCallbackQueue::getInstance().pendingCount());
  EXPECT_EQ(0, ozz::IngameManager::getInstance()->getTotalDiamond());
  HostCallbackQueue::getInstance().drain();
  // The purchase and the video together add 11 to the balance of 0.
  EXPECT_EQ(11, ozz::IngameManager::getInstance()->getTotalDiamond());
}

// The language part must be exactly "vi" in either case, alone or followed by a territory or
// modifier: "VI_vn" and "vi@latin" match, "vie" does not.
TEST(DesktopHostLanguage, OnlyAVietnameseLocaleIsVietnamese) {
  struct Case {
    const char* locale;
    bool vietnamese;
  };
  for (const Case& entry : std::vector<Case>{{"vi_VN.UTF-8", true},
                                             {"vi", true},
                                             {"VI_vn", true},
                                             {"vi@latin", true},
                                             {"en_US.UTF-8", false},
                                             {"C", false},
                                             {"vie", false},
                                             {"", false}}) {
    EXPECT_EQ(entry.vietnamese, DesktopHostServices::isVietnameseLocale(entry.locale))
        << entry.locale;
  }
}

// The locale variables in the C library's order: LC_ALL, LC_MESSAGES, LANG.
TEST(DesktopHostLanguage, TheEnvironmentDecidesInTheLocaleOrder) {
  struct Saved {
    const char* name;
    std::optional<std::string> value;
  };
  std::vector<Saved> saved;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // The value is copied, since the pointer from getenv may not survive unsetenv. An unset
    // variable is kept apart from an empty one so that it can be unset again.
    saved.push_back({name, value != nullptr ? std::optional<std::string>(value) : std::nullopt});
    unsetenv(name);
  }
  // One host answers all the questions below, so the environment has to be read at each call and
  // not remembered.
  DesktopHostServices host(".");
  EXPECT_EQ(std::optional<bool>(false), host.isTiengViet());
  setenv("LANG", "vi_VN.UTF-8", 1);
  EXPECT_EQ(std::optional<bool>(true), host.isTiengViet());
  setenv("LC_MESSAGES", "en_GB.UTF-8", 1);
  EXPECT_EQ(std::optional<bool>(false), host.isTiengViet());
  setenv("LC_ALL", "vi_VN", 1);
  EXPECT_EQ(std::optional<bool>(true), host.isTiengViet());
  setenv("LC_ALL", "", 1);
  EXPECT_EQ(std::optional<bool>(false), host.isTiengViet());

  for (const Saved& entry : saved) {
    if (entry.value) {
      setenv(entry.name, entry.value->c_str(), 1);
    } else {
      unsetenv(entry.name);
    }
  }
}

} // namespace
