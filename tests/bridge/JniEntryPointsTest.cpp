/*
 * Follows a report from a Java worker thread through the exported native functions to the player's
 * balance. The native side only queues it; processPending on the test's thread applies it, and a
 * success is granted only if HostRequestLedger holds a matching request. Each case therefore
 * registers its request first, reports from Java, checks that nothing has changed, and then
 * processes. The queue, ledger, shop and balance are singletons, which SetUp returns to a known
 * start.
 */
#include "TestJvm.h"

#include "base/AutoreleasePool.h"
#include "bridge/HostCallbackQueue.h"
#include "bridge/HostRequestLedger.h"
#include "bridge/JNIWrapper.h"
#include "bridge/jni/JniEntryPoints.h"
#include "core/IngameManager.h"
#include "data/GameShopManager.h"
#include "platform/UserDefault.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>
#include <vector>

namespace {

using ozz::GameShopManager;
using ozz::HostCallbackQueue;
using ozz::HostRequestLedger;
using ozz::IngameManager;

// The order matters: pack1236 picks its item by position, not by inappid.
constexpr const char* kCatalogue = R"(<shop_game><inapp>
  <item inappid="1234" times="0" quantity="5"><en>5 gems</en><vn>5 viên ngọc</vn></item>
  <item inappid="1236" times="0" quantity="20"><en>20 gems</en><vn>20 viên ngọc</vn></item>
</inapp></shop_game>)";

// Calls a Java static method that reports from a worker thread and answers that
// thread's name.
std::string reportFromJava(const char* classPath, const char* name, const char* signature,
                           jint purchaseId = 0, jboolean success = JNI_FALSE) {
  // Every failure, be it a missing class or method, an exception or a null result, ends in an
  // empty string with no exception left pending.
  JNIEnv* env = testEnv();
  jclass owner = env->FindClass(classPath);
  if (owner == nullptr) {
    env->ExceptionClear();
    return {};
  }
  jmethodID method = env->GetStaticMethodID(owner, name, signature);
  jobject result = nullptr;
  if (method != nullptr) {
    // The arguments are passed only if the signature starts with "(IZ)", an int and a boolean. The
    // call is variadic, so what is passed has to agree with the signature.
    result = std::string(signature).rfind("(IZ)", 0) == 0
                 ? env->CallStaticObjectMethod(owner, method, purchaseId, success)
                 : env->CallStaticObjectMethod(owner, method);
  }
  std::string text;
  if (env->ExceptionCheck() == JNI_FALSE && result != nullptr) {
    const char* chars = env->GetStringUTFChars(static_cast<jstring>(result), nullptr);
    text = chars;
    env->ReleaseStringUTFChars(static_cast<jstring>(result), chars);
    env->DeleteLocalRef(result);
  }
  env->ExceptionClear();
  env->DeleteLocalRef(owner);
  return text;
}

std::string purchaseFromStoreThread(jint purchaseId, bool success) {
  return reportFromJava("com/fennick/ozzard/AppActivity", "purchaseFromWorker",
                        "(IZ)Ljava/lang/String;", purchaseId, success ? JNI_TRUE : JNI_FALSE);
}

class EntryPointTest : public ::testing::Test {
protected:
  // Parsing the catalogue again also brings the purchase counts back to 0, and each case starts
  // with 3 gems.
  void SetUp() override {
    HostCallbackQueue::getInstance().drain();
    HostRequestLedger::getInstance().clear();
    GameShopManager::getInstance()->parseShopDataFromXML(kCatalogue);
    IngameManager::getInstance()->setTotalDiamond(3);
  }
  void TearDown() override { eng::AutoreleasePool::getInstance()->clear(); }

  ozz::IAPItem* pack1236() const {
    return GameShopManager::getInstance()->getGameShop()->getIAPItems().at(1);
  }
};

TEST_F(EntryPointTest, APurchaseReportedOnAStoreThreadIsAppliedAtTheNextFrame) {
  // Without this request the reported success would grant nothing.
  HostRequestLedger::getInstance().expect(15052603);
  // The answer is the reporting thread's name, which shows that the call did not come from the
  // test's own thread.
  EXPECT_EQ("store-callback", purchaseFromStoreThread(15052603, true));

  // Nothing changes on the store's thread.
  EXPECT_EQ(1u, HostCallbackQueue::getInstance().pendingCount());
  EXPECT_EQ(3, IngameManager::getInstance()->getTotalDiamond());
  EXPECT_EQ(0, pack1236()->getNTimes());

  ozz::JNIWrapper::getJNIWrapper()->processPending();
  EXPECT_EQ(0u, HostCallbackQueue::getInstance().pendingCount());
  // The pack holds 20 gems, so 3 becomes 23; the stored value checked next must agree.
  EXPECT_EQ(23, IngameManager::getInstance()->getTotalDiamond());
  EXPECT_EQ(23, eng::UserDefault::getInstance()->getIntegerForKey("user_total_diamond"));
  EXPECT_EQ(1, pack1236()->getNTimes());
}

TEST_F(EntryPointTest, AWatchedVideoReportedOnAnotherThreadGrantsOneGem) {
  HostRequestLedger::getInstance().expect(16081001);
  purchaseFromStoreThread(16081001, true);
  ozz::JNIWrapper::getJNIWrapper()->processPending();
  EXPECT_EQ(4, IngameManager::getInstance()->getTotalDiamond());
  // A video adds a gem without counting as a purchase of the pack.
  EXPECT_EQ(0, pack1236()->getNTimes());
}

TEST_F(EntryPointTest, AFailedPurchaseIsQueuedAndChangesNothing) {
  HostRequestLedger::getInstance().expect(15052603);
  purchaseFromStoreThread(15052603, false);
  EXPECT_EQ(1u, HostCallbackQueue::getInstance().pendingCount());
  ozz::JNIWrapper::getJNIWrapper()->processPending();
  EXPECT_EQ(3, IngameManager::getInstance()->getTotalDiamond());
  EXPECT_EQ(0, pack1236()->getNTimes());
  // The failure answered the request: a success reported after it is not granted.
  EXPECT_EQ(0, HostRequestLedger::getInstance().pendingFor(15052603));
}

// Each request is granted once, whatever the host reports: a second report of
// the same purchase, a report of a pack never asked for, a video never shown.
TEST_F(EntryPointTest, OnlyReportsThatAnswerAPendingRequestAreGranted) {
  // gems is the balance at the end, not the gain, and starts from 3; packTimes is the purchase
  // count of pack 1236.
  struct Case {
    const char* name;
    std::vector<int> requested;
    std::vector<int> reported;
    int gems;
    int packTimes;
  };
  // One granted pack gives 3 + 20 = 23, two give 3 + 20 + 20 = 43, and one video gives 4. Extra
  // reports add nothing, since each grant uses up one request.
  for (const Case& entry : std::vector<Case>{
           {"reported once", {15052603}, {15052603}, 23, 1},
           {"reported twice", {15052603}, {15052603, 15052603}, 23, 1},
           {"asked twice, reported twice", {15052603, 15052603}, {15052603, 15052603}, 43, 2},
           {"never asked", {}, {15052603}, 3, 0},
           {"another pack asked", {15052601}, {15052603}, 3, 0},
           {"videos never shown", {}, std::vector<int>(100, 16081001), 3, 0},
           {"one video shown, reported often", {16081001}, std::vector<int>(5, 16081001), 4, 0},
       }) {
    SCOPED_TRACE(entry.name);
    // The framework runs SetUp once per test, so it is called again here; otherwise the gems and
    // counts of one row would carry into the next.
    SetUp();
    for (int id : entry.requested) {
      HostRequestLedger::getInstance().expect(id);
    }
    for (int id : entry.reported) {
      purchaseFromStoreThread(id, true);
    }
    // All reports of the row are already queued, so duplicates are sorted out within a single
    // pass.
    ozz::JNIWrapper::getJNIWrapper()->processPending();
    EXPECT_EQ(entry.gems, IngameManager::getInstance()->getTotalDiamond());
    EXPECT_EQ(entry.packTimes, pack1236()->getNTimes());
  }
}

// A sign-in needs no entry in the ledger; it is queued, counted by the drain and leaves the
// balance alone.
TEST_F(EntryPointTest, ASignInIsAcceptedAndChangesNothing) {
  EXPECT_EQ("sign-in-callback", reportFromJava("com/fennick/ozzard/MGoogleGameServiceHelper",
                                               "signInFromWorker", "()Ljava/lang/String;"));
  EXPECT_EQ(1u, HostCallbackQueue::getInstance().pendingCount());
  EXPECT_EQ(1u, HostCallbackQueue::getInstance().drain());
  EXPECT_EQ(3, IngameManager::getInstance()->getTotalDiamond());
}

// The test program binds its native methods by registration, so a wrong exported name would not
// show in the other cases. Here the symbol is looked up by name, as a JVM does without
// registration, and must be the very function linked in; a hidden or renamed one gives null.
TEST(JniEntryPoints, AreExportedUnderTheNamesTheJvmLooksFor) {
  EXPECT_EQ(reinterpret_cast<void*>(&Java_com_fennick_ozzard_AppActivity_cpurchaseIAP),
            dlsym(RTLD_DEFAULT, "Java_com_fennick_ozzard_AppActivity_cpurchaseIAP"));
  EXPECT_EQ(reinterpret_cast<void*>(
                &Java_com_fennick_ozzard_MGoogleGameServiceHelper_nativeOnSignInSuccess),
            dlsym(RTLD_DEFAULT,
                  "Java_com_fennick_ozzard_MGoogleGameServiceHelper_nativeOnSignInSuccess"));
}

} // namespace
