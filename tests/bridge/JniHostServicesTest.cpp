/*
 * Drives the game's bridge calls through a real JVM and compares what the Java side recorded, and
 * what the caller gets back, with fixed expectations. One table pairs bridge calls with the text
 * the recorder should hold; the success case checks each pair, and the failure cases run most of
 * the same table to show that nothing arrives. The fixture swaps the process-wide host for one
 * built on chosen Java classes and puts the former host back afterwards. A case has to install its
 * host before its first call, because SetUp only captures the log and empties the recorder.
 */
#include "TestJvm.h"

#include "base/Log.h"
#include "bridge/GameServiceHelper.h"
#include "bridge/HostServices.h"
#include "bridge/JNIWrapper.h"
#include "bridge/jni/JniHostServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using ozz::GameServiceHelper;
using ozz::HostServices;
using ozz::JniHostServices;
using ozz::JNIWrapper;

JNIWrapper* wrapper() {
  return JNIWrapper::getJNIWrapper();
}

// Runs the game's bridge calls against one JNI host built over the test's JVM.
class JniHostTest : public ::testing::Test {
protected:
  // install() hands back the host that was in place, and TearDown needs it. Call this once per
  // case: a second call would replace the saved host with the case's own. Passing {} keeps the
  // class names that Classes holds by default.
  void useHost(JniHostServices::Classes classes, JavaVM* vm = testJvm()) {
    _previous = HostServices::install(std::make_unique<JniHostServices>(vm, std::move(classes)));
  }
  void SetUp() override {
    eng::Log::setSink([this](const std::string& line) { _log.push_back(line); });
    // The recorder is shared by the whole process, so anything an earlier case left there is
    // dropped before this case compares its own calls.
    takeJavaCalls();
  }
  void TearDown() override {
    HostServices::install(std::move(_previous));
    // The sink captures this fixture, so it must be gone before the fixture is destroyed.
    eng::Log::setSink({});
    EXPECT_EQ(JNI_FALSE, testEnv()->ExceptionCheck()) << "a Java exception was left pending";
  }

  std::vector<std::string> _log;

private:
  std::unique_ptr<HostServices> _previous;
};

struct BridgeCall {
  // Also works as a key: expectDefaults() picks out three entries by this text, so a renamed entry
  // has to be renamed there too.
  const char* what;
  std::function<void()> call;
  // The Java side's record: method name and the arguments it received.
  const char* received;
};

// Built on first use and shared by the cases. The lambdas capture nothing and fetch the wrapper
// when they run, so they go to whichever host is installed then.
const std::vector<BridgeCall>& everyBridgeCall() {
  static const std::vector<BridgeCall> calls = {
      {"more games", [] { wrapper()->jni_callMoreGames(); }, "showMoreGames()"},
      {"rate me", [] { wrapper()->jni_callRateMe(); }, "showRateMe()"},
      {"other game", [] { wrapper()->jni_callShowTarnwick(); }, "showTarnwickGame()"},
      {"purchase", [] { EXPECT_EQ(1, wrapper()->jni_callPurchaseItem(15052603)); },
       "purchaseItem(15052603)"},
      {"video", [] { wrapper()->jni_callShowVideoAds(); }, "showVideoAds()"},
      {"interstitial", [] { wrapper()->jni_callShowInterstitialAd(); }, "showInterstitialAd()"},
      {"show banner", [] { wrapper()->jni_callShowBannerAd(); }, "showAdView()"},
      {"hide banner", [] { wrapper()->jni_callHideBannerAd(); }, "hideAdView()"},
      {"banner height", [] { EXPECT_FLOAT_EQ(64.5f, wrapper()->jni_callGetHeightAdsBanner()); },
       "getAdBannerHeight()"},
      {"language", [] { EXPECT_TRUE(wrapper()->jni_callIsTiengViet()); }, "isTiengViet()"},
      {"analytics", [] { wrapper()->jni_callAnalyticsSendEvent("MainShop", "Buy", "Item 205", 1); },
       "analyticsSendEvent(MainShop|Buy|Item 205|1)"},
      {"analytics, Vietnamese text and a value",
       [] { wrapper()->jni_callAnalyticsSendEvent("InGame", "Win", "Màn 12 – vàng", 7); },
       "analyticsSendEvent(InGame|Win|Màn 12 – vàng|7)"},
      {"analytics, no texts",
       [] { wrapper()->jni_callAnalyticsSendEvent(nullptr, "", nullptr, 0); },
       "analyticsSendEvent(|||0)"},
      {"bonus reminder", [] { wrapper()->jni_callRemindBonusGame(); }, "remindBonusGame()"},
      {"submit score", [] { GameServiceHelper::submitScoreToLeaderBoard(123456); },
       "submitScoreToLeaderBoard(123456)"},
      {"show leaderboard", [] { GameServiceHelper::showLeaderBoard(); }, "showLeaderBoard()"},
  };
  return calls;
}

TEST_F(JniHostTest, EveryCallReachesItsStaticMethodWithItsArguments) {
  useHost({});
  for (const BridgeCall& entry : everyBridgeCall()) {
    SCOPED_TRACE(entry.what);
    entry.call();
    // Taking the record also empties it, so the text must match as a whole: a call that reached
    // Java twice, or reached a second method, would fail here.
    EXPECT_EQ(entry.received, takeJavaCalls());
  }
  EXPECT_TRUE(_log.empty()) << _log.front();
}

// The defaults of a host that cannot answer: a purchase is not made, the banner
// is 101 high, the device is not Vietnamese, and nothing reaches Java.
void expectDefaults() {
  EXPECT_EQ(0, wrapper()->jni_callPurchaseItem(15052601));
  EXPECT_FLOAT_EQ(101.0f, wrapper()->jni_callGetHeightAdsBanner());
  EXPECT_FALSE(wrapper()->jni_callIsTiengViet());
  for (const BridgeCall& entry : everyBridgeCall()) {
    // These three entries carry their own checks for a host that answers (1, 64.5 and true), which
    // contradict the defaults tested above.
    if (std::string(entry.what) == "purchase" || std::string(entry.what) == "banner height" ||
        std::string(entry.what) == "language") {
      continue;
    }
    SCOPED_TRACE(entry.what);
    entry.call();
  }
  EXPECT_EQ("", takeJavaCalls());
}

TEST_F(JniHostTest, MissingClassesAreSkippedWithTheDefaults) {
  useHost({"com/fennick/ozzard/NoSuchWrapper", "com/fennick/ozzard/NoSuchHelper"});
  expectDefaults();
  ASSERT_FALSE(_log.empty());
  EXPECT_EQ("JniHostServices class com/fennick/ozzard/NoSuchWrapper not found", _log.front());
}

TEST_F(JniHostTest, MethodsWithOtherSignaturesAreNotCalled) {
  useHost({"com/fennick/ozzard/WrongSignatureAppWrapper",
           "com/fennick/ozzard/WrongSignatureAppWrapper"});
  expectDefaults();
  // "()F" is the JNI descriptor for no arguments and a float result. The class itself is found
  // here, so the message concerns the method.
  EXPECT_NE(std::find(_log.begin(), _log.end(),
                      "JniHostServices method com/fennick/ozzard/WrongSignatureAppWrapper"
                      ".getAdBannerHeight()F not found"),
            _log.end());
}

TEST_F(JniHostTest, AHostMethodThatThrowsGivesTheDefaultAndLeavesNoException) {
  useHost({"com/fennick/ozzard/ThrowingAppWrapper", "com/fennick/ozzard/ThrowingAppWrapper"});
  EXPECT_EQ(0, wrapper()->jni_callPurchaseItem(15052601));
  EXPECT_FLOAT_EQ(101.0f, wrapper()->jni_callGetHeightAdsBanner());
  EXPECT_FALSE(wrapper()->jni_callIsTiengViet());
  wrapper()->jni_callAnalyticsSendEvent("a", "b", "c", 1);
  wrapper()->jni_callMoreGames();
  EXPECT_EQ(JNI_FALSE, testEnv()->ExceptionCheck());
  EXPECT_NE(std::find(_log.begin(), _log.end(), "JniHostServices purchaseItem threw an exception"),
            _log.end());

  // The bridge is still usable afterwards.
  HostServices::install(std::make_unique<JniHostServices>(testJvm()));
  // The install above dropped the throwing host it returned, while _previous still holds the host
  // from before the case, so TearDown restores the right one.
  wrapper()->jni_callRateMe();
  EXPECT_EQ("showRateMe()", takeJavaCalls());
}

TEST_F(JniHostTest, WithoutAVirtualMachineEveryCallDeclines) {
  useHost({}, nullptr);
  expectDefaults();
}

} // namespace
