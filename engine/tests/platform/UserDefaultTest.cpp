/*
 * Checks the saved key and value store against a real file in a temporary folder. The store is a
 * single shared instance that reads its file when first asked for, so a test plays a restart by
 * dropping the instance and asking again. Dropping it with destroyInstance saves first, while
 * discardInstance loses unsaved changes as a crash would. From there the tests damage the file,
 * its backup or the folder, and look at the values, the files left behind and the log.
 */
#include "platform/UserDefault.h"
#include "OnlyWarningsFrom.h"

#include "base/Log.h"
#include "platform/FileUtils.h"
#include "platform/WritableDirectoryLock.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace eng {
namespace {

namespace fs = std::filesystem;

// Gives each test an empty folder of its own and catches the log lines in a list.
class UserDefaultTest : public testing::Test {
protected:
  void SetUp() override {
    _dir = eng::test::makeTemporaryFolder("engine-userdefault");
    ASSERT_FALSE(_dir.empty());
    // An instance left from an earlier test would still hold that test's values, so it is dropped
    // before the path changes.
    UserDefault::discardInstance();
    FileUtils::getInstance()->setWritablePath(_dir.string());
    Log::setSink([this](const std::string& line) { _log.push_back(line); });
  }
  void TearDown() override {
    // The sink points into this fixture, so it is taken out before the fixture goes.
    Log::setSink({});
    // Discarded, not destroyed, because a save at this point would write into a folder about to be
    // removed.
    UserDefault::discardInstance();
    FileUtils::destroyInstance();
    fs::remove_all(_dir);
  }
  // Asks for the instance on each call. A pointer kept across a discard or destroy would dangle.
  static UserDefault* store() { return UserDefault::getInstance(); }
  fs::path storePath() const { return _dir / UserDefault::FileName; }
  // The stream is a temporary, so the file is written and closed by the end of the statement and
  // the store can read it at once.
  void writeStore(const std::string& text) const { std::ofstream(storePath()) << text; }
  std::vector<fs::path> setAsideFiles() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(_dir)) {
      // A match at position 0 means the name starts with this prefix; whatever follows it does not
      // matter here.
      if (entry.path().filename().string().rfind("UserDefault.json.corrupt-", 0) == 0) {
        found.push_back(entry.path());
      }
    }
    return found;
  }

  fs::path _dir;
  std::vector<std::string> _log;
  enginetest::OnlyWarningsFrom _onlyWarnings{"UserDefault"};
};

TEST_F(UserDefaultTest, DefaultsWhenNothingIsStored) {
  EXPECT_TRUE(store()->getBoolForKey("b", true));
  EXPECT_EQ(store()->getIntegerForKey("i", 7), 7);
  EXPECT_FLOAT_EQ(store()->getFloatForKey("f", 2.5f), 2.5f);
  EXPECT_EQ(store()->getStringForKey("s", "dflt"), "dflt");
  EXPECT_FALSE(store()->hasKey("i"));
  // Reading defaults must not create a file.
  EXPECT_FALSE(fs::exists(storePath()));
}

TEST_F(UserDefaultTest, EveryTypeSurvivesARestart) {
  store()->setBoolForKey("b", true);
  store()->setIntegerForKey("i", -42);
  store()->setFloatForKey("f", 0.1f);
  // Quotes need escaping in JSON, and the last two bytes are one UTF-8 letter, so both must come
  // back unchanged.
  store()->setStringForKey("s", "2016-08-05 \"quoted\" \xc3\xa9");
  ASSERT_TRUE(store()->flush());
  UserDefault::destroyInstance();

  EXPECT_TRUE(store()->getBoolForKey("b", false));
  EXPECT_EQ(store()->getIntegerForKey("i", 0), -42);
  // Compared exactly, not nearly: the text in the file must carry enough digits to give back the
  // same float.
  EXPECT_EQ(store()->getFloatForKey("f", 0.0f), 0.1f);
  EXPECT_EQ(store()->getStringForKey("s"), "2016-08-05 \"quoted\" \xc3\xa9");
  EXPECT_TRUE(store()->hasKey("i"));
  EXPECT_TRUE(_log.empty());
}

// The destroyed instance saved its 1. The later 2 was discarded unsaved, so the next start reads 1
// again.
TEST_F(UserDefaultTest, CleanShutdownSavesAndACrashLosesOnlyUnsavedChanges) {
  store()->setIntegerForKey("kept", 1);
  UserDefault::destroyInstance();
  EXPECT_EQ(store()->getIntegerForKey("kept", 0), 1);

  store()->setIntegerForKey("kept", 2);
  UserDefault::discardInstance();
  EXPECT_EQ(store()->getIntegerForKey("kept", 0), 1);
}

// Numbers convert where they can: 3 reads as 3.0, 2.75 is cut to 2 and true is 1. Text is no
// number, a number is no text, and 1e20 does not fit an integer, so these give the caller's
// default.
TEST_F(UserDefaultTest, MismatchedTypesFallBackToDefaults) {
  writeStore(R"({"text":"abc","big":1e20,"int":3,"float":2.75,"flag":true})");
  EXPECT_EQ(store()->getIntegerForKey("text", 9), 9);
  EXPECT_FLOAT_EQ(store()->getFloatForKey("text", 1.5f), 1.5f);
  EXPECT_EQ(store()->getIntegerForKey("big", 9), 9);
  EXPECT_EQ(store()->getStringForKey("int", "d"), "d");
  EXPECT_FLOAT_EQ(store()->getFloatForKey("int", 0.0f), 3.0f);
  EXPECT_EQ(store()->getIntegerForKey("float", 0), 2);
  EXPECT_EQ(store()->getIntegerForKey("flag", 0), 1);
}

TEST_F(UserDefaultTest, CorruptStoreIsSetAsideAndDefaultsUsed) {
  // Well-formed, but so deep that saving it back would overflow the stack.
  std::string nested;
  for (int depth = 0; depth < 100000; ++depth) {
    nested += "{\"a\":";
  }
  nested += "1" + std::string(100000, '}');
  // In turn: cut off in the middle, valid JSON that is not an object, plain bytes, and the deep
  // nesting built above.
  for (const std::string& bad : {std::string("{\"user_cash\": 12"), std::string("[1,2]"),
                                 std::string("\x01\x02garbage"), nested}) {
    UserDefault::discardInstance();
    // Clears what the pass before set aside, so the count of one below belongs to this pass.
    for (const auto& old : setAsideFiles()) {
      fs::remove(old);
    }
    _log.clear();
    writeStore(bad);

    EXPECT_EQ(store()->getIntegerForKey("user_cash", 500), 500);
    auto aside = setAsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    std::ifstream in(aside.front());
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The damaged file is kept byte for byte.
    EXPECT_EQ(kept, bad);
    ASSERT_EQ(_log.size(), 1u);
    EXPECT_NE(_log.front().find("set aside"), std::string::npos);

    // The next save starts a fresh store and leaves the old one alone.
    store()->setIntegerForKey("user_cash", 10);
    ASSERT_TRUE(store()->flush());
    EXPECT_EQ(setAsideFiles().size(), 1u);
  }
}

TEST_F(UserDefaultTest, InterruptedSaveLeavesThePreviousStore) {
  store()->setIntegerForKey("level", 5);
  ASSERT_TRUE(store()->flush());

  // A save that died before its rename leaves a half-written temporary file,
  // which the next start clears.
  fs::path leftover = storePath().string() + ".tmp-k1Ll3d";
  std::ofstream(leftover) << "{\"level\": 9";
  // Dropping the instance makes the next call to store() the new start that clears the leftover.
  UserDefault::discardInstance();
  EXPECT_EQ(store()->getIntegerForKey("level", 0), 5);
  EXPECT_FALSE(fs::exists(leftover));
  store()->setIntegerForKey("level", 6);
  ASSERT_TRUE(store()->flush());
  UserDefault::discardInstance();
  EXPECT_EQ(store()->getIntegerForKey("level", 0), 6);

  // A save that cannot write its temporary file reports failure and keeps both
  // the file on disk and the change in memory.
  fs::path away = _dir.string() + ".away";
  fs::rename(_dir, away);
  // A plain file now stands where the folder was, so no temporary file can be created under that
  // path.
  std::ofstream(_dir) << "not a folder";
  store()->setIntegerForKey("level", 7);
  EXPECT_FALSE(store()->flush());
  EXPECT_EQ(store()->getIntegerForKey("level", 0), 7);
  fs::remove(_dir);
  fs::rename(away, _dir);
  // Discarding loses the 7 that was held in memory, so the 6 from the last good save is read.
  UserDefault::discardInstance();
  EXPECT_EQ(store()->getIntegerForKey("level", 0), 6);
  EXPECT_TRUE(setAsideFiles().empty());
}

// Whatever damaged the store, the start after it goes on from the store before
// the last save rather than from a fresh record; the damaged file is kept.
TEST_F(UserDefaultTest, ADamagedStoreFallsBackToItsBackup) {
  struct Damage {
    const char* name;
    // What to write over the store; a lone "-" means removing the file instead.
    std::string text;
  };
  for (const Damage& damage : std::vector<Damage>{{"emptied", ""},
                                                  {"truncated", "{\n  \"level\": 1"},
                                                  {"overwritten", "\x7f"
                                                                  "ELF\x02\x01"},
                                                  {"not an object", "[3]"},
                                                  {"removed", "-"}}) {
    SCOPED_TRACE(damage.name);
    UserDefault::discardInstance();
    // Each pass starts from an empty folder, so no backup or set-aside file carries over.
    fs::remove_all(_dir);
    fs::create_directories(_dir);
    FileUtils::getInstance()->setWritablePath(_dir.string());
    store()->setIntegerForKey("level", 4);
    ASSERT_TRUE(store()->flush());
    UserDefault::discardInstance();
    // The second save keeps the store before it as the backup. With 5 in the store and 4 in the
    // backup, reading 4 proves where the value came from.
    store()->setIntegerForKey("level", 5);
    ASSERT_TRUE(store()->flush());
    UserDefault::discardInstance();
    if (damage.text == "-") {
      fs::remove(storePath());
    } else {
      writeStore(damage.text);
    }
    _log.clear();

    EXPECT_EQ(store()->getIntegerForKey("level", 0), 4);
    // A removed store leaves nothing to set aside.
    EXPECT_EQ(setAsideFiles().size(), damage.text == "-" ? 0u : 1u);
    ASSERT_FALSE(_log.empty());
    EXPECT_NE(_log.back().find("recovered"), std::string::npos) << _log.back();
    EXPECT_NE(_log.back().find(storePath().string() + ".bak"), std::string::npos) << _log.back();
    // The recovered store is the store again: a second start needs no backup.
    UserDefault::discardInstance();
    _log.clear();
    EXPECT_EQ(store()->getIntegerForKey("level", 0), 4);
    EXPECT_TRUE(_log.empty());
  }
}

TEST_F(UserDefaultTest, ADamagedBackupIsNotTakenForTheStore) {
  store()->setIntegerForKey("level", 4);
  ASSERT_TRUE(store()->flush());
  std::ofstream(storePath().string() + ".bak") << "{\"level\"";
  writeStore("{\"level\"");
  // Discarded, not destroyed, so the 4 in memory is not saved over the damaged file.
  UserDefault::discardInstance();
  EXPECT_EQ(store()->getIntegerForKey("level", 0), 0);
  ASSERT_FALSE(_log.empty());
  EXPECT_NE(_log.back().find("no usable backup"), std::string::npos) << _log.back();
}

TEST_F(UserDefaultTest, ACopyThatDoesNotHoldTheFolderNeverSaves) {
  store()->setIntegerForKey("level", 3);
  ASSERT_TRUE(store()->flush());
  UserDefault::discardInstance();
  WritableDirectoryLock first;
  // Dropping FileUtils lets go of the folder, so the lock below can take it and play another
  // running copy.
  FileUtils::destroyInstance();
  ASSERT_TRUE(first.acquire(_dir.string()));
  FileUtils::getInstance()->setWritablePath(_dir.string());

  // Reading works without the lock; it is saving that is refused.
  EXPECT_EQ(store()->getIntegerForKey("level", 0), 3);
  store()->setIntegerForKey("level", 8);
  EXPECT_FALSE(store()->flush());
  UserDefault::discardInstance();
  first.release();
  // With the folder free, setting the path again takes it. The 8 did not reach the disk, so 3 is
  // read.
  FileUtils::getInstance()->setWritablePath(_dir.string());
  EXPECT_EQ(store()->getIntegerForKey("level", 0), 3);
}

TEST_F(UserDefaultTest, NonFiniteFloatsDoNotBreakTheFile) {
  // This is infinity, which JSON cannot write as a number. The key saved after it shows that the
  // file can still be read.
  store()->setFloatForKey("vol", 1.0f / 0.0f);
  store()->setIntegerForKey("after", 3);
  ASSERT_TRUE(store()->flush());
  UserDefault::discardInstance();
  EXPECT_EQ(store()->getIntegerForKey("after", 0), 3);
  EXPECT_TRUE(setAsideFiles().empty());
}

TEST_F(UserDefaultTest, DeletedKeysStayDeleted) {
  store()->setStringForKey("k", "v");
  store()->flush();
  store()->deleteValueForKey("k");
  // The key is already on disk from the flush, so this save has to take it out of the file.
  UserDefault::destroyInstance();
  EXPECT_FALSE(store()->hasKey("k"));
}

} // namespace
} // namespace eng
