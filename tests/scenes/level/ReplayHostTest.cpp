/*
 * Plays the same short level twice: first with the host's answers being recorded, then with those
 * answers given back in place of a host that would decide the other way. The level and the
 * recorder or replayer share one step counter, by whose value the answers are filed. Between the
 * two runs the answers pass through the written text of a replay file, so a field lost in that
 * format fails here as well. The callback queue, the request ledger and the installed host are
 * process-wide, so the fixture empties or restores them around each test.
 */
#include "scenes/level/ReplayHost.h"

#include "bridge/GameServiceHelper.h"
#include "bridge/HostCallbackQueue.h"
#include "bridge/HostRequestLedger.h"
#include "bridge/JNIWrapper.h"
#include "bridge/desktop/DesktopHostServices.h"
#include "core/IngameManager.h"
#include "data/GameShopManager.h"
#include "platform/FileUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace ozz {
namespace {

using HostCall = ReplayFile::HostCall;

constexpr int GemPack = 15052602;
constexpr int Video = DesktopHostServices::VideoRewardId;

// The desktop stand-in, noting every request that reaches it.
class CountingHost : public DesktopHostServices {
public:
  using DesktopHostServices::DesktopHostServices;
  // Raised before the call is passed on, so a request counts even when the host refuses it.
  int asked = 0;
  bool purchaseItem(int purchaseId) override {
    ++asked;
    return DesktopHostServices::purchaseItem(purchaseId);
  }
  bool showVideoAds() override {
    ++asked;
    return DesktopHostServices::showVideoAds();
  }
  bool submitScoreToLeaderBoard(int score) override {
    ++asked;
    return DesktopHostServices::submitScoreToLeaderBoard(score);
  }
};

class ReplayHostTest : public ::testing::Test {
protected:
  void SetUp() override {
    _dir =
        std::filesystem::path(eng::FileUtils::getInstance()->getWritablePath()) / "ReplayHostTest";
    std::filesystem::remove_all(_dir);
    std::filesystem::create_directories(_dir);
    HostCallbackQueue::getInstance().drain();
    HostRequestLedger::getInstance().clear();
    GameShopManager::getInstance()->parseShopDataFromXML("<shop_game/>");
    // With no gems at the start, a total other than 0 later can only come from a reward that was
    // granted.
    IngameManager::getInstance()->setTotalDiamond(0);
  }
  void TearDown() override {
    HostCallbackQueue::getInstance().drain();
    HostRequestLedger::getInstance().clear();
    if (_previous) {
      HostServices::install(std::move(_previous));
    }
  }

  // The pointer returned is borrowed: the installed host is owned by HostServices and is valid
  // until the next one replaces it.
  CountingHost* useHost(bool grants) {
    auto host = std::make_unique<CountingHost>(_dir.string());
    host->setGrants(grants);
    CountingHost* used = host.get();
    std::unique_ptr<HostServices> previous = HostServices::install(std::move(host));
    // Just the first host replaced is kept. A second call replaces the CountingHost of the first
    // call, which is destroyed on return, while TearDown still puts back the one from before the
    // test.
    if (!_previous) {
      _previous = std::move(previous);
    }
    return used;
  }

  // What a level asks in the steps 3 and 7, the host's reports applied after step 3.
  static void playLevel(unsigned& step, ReplayHost* host) {
    JNIWrapper* jni = JNIWrapper::getJNIWrapper();
    step = 3;
    // A null host means the run is being recorded. In a replay the reports of a step are queued
    // before its requests, and the processPending after them applies them.
    if (host != nullptr) {
      host->queueReportsOf(step);
    }
    jni->jni_callPurchaseItem(GemPack);
    jni->jni_callShowVideoAds();
    jni->processPending();
    step = 7;
    if (host != nullptr) {
      host->queueReportsOf(step);
    }
    GameServiceHelper::submitScoreToLeaderBoard(42);
    jni->processPending();
  }

  std::filesystem::path _dir;
  std::unique_ptr<HostServices> _previous;
};

// A run whose host refused the gem pack and the video replays with its refusals
// even though the host of the replay would grant both, and the replay asks that
// host nothing: no purchase, no video, no score.
TEST_F(ReplayHostTest, RecordedRefusalsReplayInPlaceOfAHostThatWouldGrant) {
  useHost(false);
  ReplayHost::Answers answers;
  // The recorder and later the replayer are both handed the address of this counter, so it has to
  // outlive them.
  unsigned step = 0;
  ReplayHost* recording = ReplayHost::record(&answers, &step);
  playLevel(step, nullptr);
  ReplayHost::remove(recording);
  EXPECT_EQ(0, IngameManager::getInstance()->getTotalDiamond());
  // For a request the last field says the host took it, for a report whether it granted. The
  // refused gem pack therefore appears twice in step 3: true as a purchase, false as a report.
  const ReplayHost::Answers expected = {{3, HostCall::Purchase, GemPack, true},
                                        {3, HostCall::Video, 0, true},
                                        {3, HostCall::Report, GemPack, false},
                                        {3, HostCall::Report, Video, false},
                                        {7, HostCall::Score, 42, true}};
  EXPECT_EQ(answers, expected);

  ReplayFile file;
  file.gameVersion = "0.1";
  file.hostAnswers = answers;
  file.endStep = 8;
  file.result = "lost gold 0/270";
  std::string error;
  std::optional<ReplayFile> read = ReplayFile::parse(file.write(), error);
  ASSERT_TRUE(read.has_value()) << error << "\n" << file.write();
  EXPECT_EQ(read->hostAnswers, expected);

  // A leaderboard file left by the recorded run would make the check for its absence below fail.
  std::filesystem::remove_all(_dir);
  std::filesystem::create_directories(_dir);
  CountingHost* granting = useHost(true);
  ReplayHost* replaying = ReplayHost::answer(read->hostAnswers, &step);
  playLevel(step, replaying);
  EXPECT_EQ(replaying->getMismatch(), "");
  EXPECT_EQ(0, IngameManager::getInstance()->getTotalDiamond());
  EXPECT_EQ(0, granting->asked);
  EXPECT_FALSE(std::filesystem::exists(_dir / DesktopHostServices::LeaderboardFileName));

  // A request the run never made is declined and named.
  EXPECT_EQ(0, JNIWrapper::getJNIWrapper()->jni_callPurchaseItem(15052601));
  EXPECT_EQ(replaying->getMismatch(),
            "the level asked the host for purchase 15052601, recorded nothing more");
  ReplayHost::remove(replaying);
  // Removing the replayer makes the host it covered the current one again.
  EXPECT_EQ(&HostServices::current(), granting);
}

} // namespace
} // namespace ozz
