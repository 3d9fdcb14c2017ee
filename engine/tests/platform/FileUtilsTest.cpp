/*
 * Checks file lookup, reading, saving and directory locking against real files in a temporary
 * folder. The file utilities are a single shared instance, so the fixture destroys it around each
 * test and points the new one at its own asset and writable folders. Tests that change the
 * environment or the program's identity destroy it again, because the new values only count for an
 * instance made afterwards. Log lines are captured, as refusals and failed saves have to be
 * reported while merely missing files are not.
 */
#include "platform/FileUtils.h"

#include "base/AppEnvironment.h"
#include "base/Log.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {
namespace {

namespace fs = std::filesystem;

void writeFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  // Binary mode keeps the bytes exactly as given, and the unnamed stream closes at the end of the
  // statement, so the text is on disk before a test reads it.
  std::ofstream(path, std::ios::binary) << text;
}

class FileUtilsTest : public testing::Test {
protected:
  void SetUp() override {
    _dir = eng::test::makeTemporaryFolder("engine-fileutils");
    ASSERT_FALSE(_dir.empty());
    // Drops an instance left from before, with its paths, so that the next call makes a new one
    // for this folder.
    FileUtils::destroyInstance();
    files()->setAssetRoot((_dir / "assets").string());
    files()->setWritablePath((_dir / "writable").string());
    Log::setSink([this](const std::string& line) { _log.push_back(line); });
  }
  void TearDown() override {
    // The sink captures this fixture, so it goes before the fixture does. The instance is
    // destroyed before its folder is deleted.
    Log::setSink({});
    FileUtils::destroyInstance();
    fs::remove_all(_dir);
  }
  static FileUtils* files() { return FileUtils::getInstance(); }

  fs::path _dir;
  std::vector<std::string> _log;
};

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrder) {
  writeFile(_dir / "assets/ui/button.png", "normal");
  writeFile(_dir / "assets/tablet/ui/button.png", "tablet");
  writeFile(_dir / "assets/ui/only-normal.png", "normal only");

  EXPECT_EQ(files()->getStringFromFile("ui/button.png"), "normal");
  // With true the new path goes ahead of the asset root: the tablet button now wins, while a file
  // found only under the root is still reached as a fallback.
  files()->addSearchPath("tablet", true);
  EXPECT_EQ(files()->getStringFromFile("ui/button.png"), "tablet");
  EXPECT_EQ(files()->getStringFromFile("ui/only-normal.png"), "normal only");
  EXPECT_EQ(files()->fullPathForFilename("ui/button.png"),
            (_dir / "assets/tablet/ui/button.png").string());
}

TEST_F(FileUtilsTest, MissingFilesAndDirectoriesGiveEmptyResults) {
  writeFile(_dir / "assets/ui/button.png", "x");
  EXPECT_EQ(files()->fullPathForFilename("ui/none.png"), "");
  EXPECT_FALSE(files()->isFileExist("ui/none.png"));
  // A directory exists at this name, but only files count.
  EXPECT_FALSE(files()->isFileExist("ui"));
  EXPECT_EQ(files()->getStringFromFile("ui/none.png"), "");
  EXPECT_TRUE(files()->getDataFromFile("ui/none.png").empty());
  // Asking for a file that is not there is an ordinary question and logs nothing, unlike a refused
  // name.
  EXPECT_TRUE(_log.empty());
}

TEST_F(FileUtilsTest, BinaryDataIsReadWhole) {
  // The length has to be given: the text starts with a zero byte, and without the 6 the string
  // would end there and be empty.
  std::string bytes("\x00\x01\xff\x7f\x00z", 6);
  writeFile(_dir / "assets/data.bin", bytes);
  std::vector<unsigned char> data = files()->getDataFromFile("data.bin");
  EXPECT_EQ(std::string(data.begin(), data.end()), bytes);
}

TEST_F(FileUtilsTest, NamesLeavingTheAssetRootAreRefused) {
  writeFile(_dir / "secret.txt", "outside");
  writeFile(_dir / "assets/ok.txt", "inside");
  const std::string absolute = (_dir / "secret.txt").string();
  // The fourth name would resolve to a file inside the root and is refused all the same: a ".."
  // component is enough, wherever the path ends up.
  for (const std::string& name : {std::string("../secret.txt"), std::string("ui/../../secret.txt"),
                                  absolute, std::string("a/../ok.txt"), std::string("..")}) {
    // Emptied for each name, so the first line found below belongs to this name and not to the one
    // before.
    _log.clear();
    EXPECT_EQ(files()->fullPathForFilename(name), "") << name;
    EXPECT_EQ(files()->getStringFromFile(name), "") << name;
    ASSERT_FALSE(_log.empty()) << name;
    EXPECT_EQ(_log.front(), "FileUtils refused path " + name);
  }
  EXPECT_FALSE(FileUtils::isSafeRelativeName(""));
  // Dots are only refused as a whole component; "..hidden" and "x..png" are ordinary names.
  EXPECT_TRUE(FileUtils::isSafeRelativeName("ui/..hidden/x..png"));
  EXPECT_EQ(files()->getStringFromFile("./ok.txt"), "inside");
}

TEST_F(FileUtilsTest, WritableDirectoryIsCreatedOnDemand) {
  fs::path writable = _dir / "writable";
  // Setting the path in SetUp created nothing; the directory appears when the path is first asked
  // for.
  EXPECT_FALSE(fs::exists(writable));
  EXPECT_EQ(files()->getWritablePath(), writable.string());
  EXPECT_TRUE(fs::is_directory(writable));
}

// Sets an environment variable for one test and puts the old value back after it.
class ScopedVariable {
public:
  ScopedVariable(std::string name, const std::string& value) : _name(std::move(name)) {
    // The old value is copied before setenv runs, since the pointer from getenv may not survive
    // the change. Whether there was one is kept apart, because a variable set to empty text
    // differs from one that is not set.
    const char* old = std::getenv(_name.c_str());
    _had = old != nullptr;
    _old = _had ? old : "";
    setenv(_name.c_str(), value.c_str(), 1);
  }
  ~ScopedVariable() {
    if (_had) {
      setenv(_name.c_str(), _old.c_str(), 1);
    } else {
      unsetenv(_name.c_str());
    }
  }
  // A copy would put the old value back a second time, perhaps too early, so copying is ruled out.
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
  std::string _name;
  std::string _old;
  bool _had = false;
};

TEST_F(FileUtilsTest, WritableDirectoryFollowsTheEnvironment) {
  std::string name = AppEnvironment::variableName("WRITABLE_DIR");
  const char* saved = std::getenv(name.c_str());
  std::string savedValue = saved != nullptr ? saved : "";
  // The trailing slash is deliberate: the path must come back without it.
  setenv(name.c_str(), (_dir / "from-env/").c_str(), 1);
  FileUtils::destroyInstance();
  EXPECT_EQ(files()->getWritablePath(), (_dir / "from-env").string());

  // Without the program's own variable the choice falls to XDG_DATA_HOME, with the identity's
  // folder added below it.
  unsetenv(name.c_str());
  setenv("XDG_DATA_HOME", (_dir / "xdg").c_str(), 1);
  FileUtils::destroyInstance();
  fs::path folder = _dir / "xdg" / AppEnvironment::getIdentity().writableFolder;
  EXPECT_EQ(files()->getWritablePath(), folder.string());
  EXPECT_TRUE(fs::is_directory(folder));

  if (saved != nullptr) {
    setenv(name.c_str(), savedValue.c_str(), 1);
  }
}

// Two programs built on the engine, each with its variables set: whichever one is
// running reads only its own and keeps its files in its own folder.
TEST_F(FileUtilsTest, EachIdentityAnswersToItsOwnVariablesAndFolder) {
  const AppIdentity given = AppEnvironment::getIdentity();
  const AppIdentity identities[] = {{"First", "FIRSTGAME_", "first-game"},
                                    {"Second", "SECOND_GAME_", "second"}};
  // Held through pointers because a ScopedVariable can be neither copied nor moved, which a vector
  // needs when it grows.
  std::vector<std::unique_ptr<ScopedVariable>> variables;
  for (const AppIdentity& identity : identities) {
    std::string prefix = identity.envPrefix;
    variables.push_back(std::make_unique<ScopedVariable>(prefix + "ASSET_ROOT",
                                                         (_dir / (prefix + "assets")).string()));
    // Each asset folder says whose it is, so the text read back shows which variable was followed.
    writeFile(_dir / (prefix + "assets") / "whose.txt", prefix);
  }
  variables.push_back(std::make_unique<ScopedVariable>("XDG_DATA_HOME", (_dir / "xdg").string()));
  for (const AppIdentity& identity : identities) {
    SCOPED_TRACE(identity.name);
    std::string prefix = identity.envPrefix;
    // The identity changes before the next instance is made, so that instance looks up variables
    // under the new prefix.
    AppEnvironment::setIdentity(identity);
    FileUtils::destroyInstance();
    EXPECT_EQ(files()->getStringFromFile("whose.txt"), prefix);
    fs::path folder = _dir / "xdg" / identity.writableFolder;
    EXPECT_EQ(files()->getWritablePath(), folder.string());
    EXPECT_TRUE(FileUtils::writeStringToFile("saved", folder.string() + "/save.json"));
    EXPECT_TRUE(fs::is_regular_file(folder / "save.json"));
  }
  AppEnvironment::setIdentity(identities[0]);
  // Both programs now name a writable directory, but only the first is running. The other's
  // directory must not even be created.
  ScopedVariable own("FIRSTGAME_WRITABLE_DIR", (_dir / "own").string());
  ScopedVariable other("SECOND_GAME_WRITABLE_DIR", (_dir / "other").string());
  FileUtils::destroyInstance();
  EXPECT_EQ(files()->getWritablePath(), (_dir / "own").string());
  EXPECT_FALSE(fs::exists(_dir / "other"));
  // Ends the instance made under the first identity before the given one is put back, so none of
  // its paths outlive the change.
  FileUtils::destroyInstance();
  AppEnvironment::setIdentity(given);
}

TEST_F(FileUtilsTest, AtomicWriteKeepsTheOldFileWhenItCannotFinish) {
  fs::path target = fs::path(files()->getWritablePath()) / "save.json";
  ASSERT_TRUE(FileUtils::writeStringToFile("first", target.string()));
  ASSERT_TRUE(FileUtils::writeStringToFile("second", target.string()));
  std::string content;
  ASSERT_TRUE(FileUtils::readFile(target.string(), content));
  EXPECT_EQ(content, "second");
  // Counted after two saves to the same path: the second replaced the first, and neither left its
  // temporary file behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(target.parent_path()), fs::directory_iterator()),
            2)
      << "the save and the directory's lock, no temporary file";

  // A folder that cannot take the temporary file makes the save fail early.
  EXPECT_FALSE(FileUtils::writeStringToFile("third", (target / "inside").string()));
  // The target is a regular file, so nothing can be created beneath it. The refused save must
  // leave its content as it was and say so in the log.
  ASSERT_TRUE(FileUtils::readFile(target.string(), content));
  EXPECT_EQ(content, "second");
  EXPECT_FALSE(_log.empty());
}

TEST_F(FileUtilsTest, StaleTemporariesOfOnePathAreRemovedAndNothingElse) {
  // Asking for the path also creates the directory and its lock file, which is why ".lock" is
  // among the names left at the end.
  fs::path dir = files()->getWritablePath();
  // Only the second and third are temporaries of save.json. The others share part of its name, or
  // the ending of a temporary, and must stay.
  for (const char* name : {"save.json", "save.json.tmp-a1B2c3", "save.json.tmp-zzzzzz",
                           "save.json.bak.tmp-q1w2e3", "other.json.tmp-a1B2c3", "save.jsonx"}) {
    std::ofstream(dir / name) << name;
  }
  FileUtils::removeStaleTemporaries((dir / "save.json").string());
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(dir)) {
    left.push_back(entry.path().filename().string());
  }
  // A directory is listed in no particular order, so the names are sorted before comparing.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{".lock", "other.json.tmp-a1B2c3", "save.json",
                                            "save.json.bak.tmp-q1w2e3", "save.jsonx"}));
}

// The lock is the file's advisory lock, so a second holder in this process
// stands in for a second copy of the game.
TEST_F(FileUtilsTest, ASecondCopyOnTheWritableDirectoryIsRefusedUntilTheFirstEnds) {
  std::string dir = files()->getWritablePath();
  // This instance holds the lock from here on, so the second holder has to be turned away.
  ASSERT_TRUE(files()->isSavingAllowed());
  WritableDirectoryLock other;
  EXPECT_FALSE(other.acquire(dir));
  EXPECT_TRUE(other.isRefused());
  EXPECT_FALSE(other.isHeld());
  ASSERT_FALSE(_log.empty());
  EXPECT_NE(_log.back().find(dir), std::string::npos) << _log.back();
  EXPECT_NE(_log.back().find("will not save"), std::string::npos) << _log.back();

  // Destroying the instance releases its lock. The roles then swap: the other holder gets the
  // directory, and a new instance pointed at it may not save.
  FileUtils::destroyInstance();
  EXPECT_TRUE(other.acquire(dir));
  FileUtils::getInstance()->setWritablePath(dir);
  EXPECT_FALSE(FileUtils::getInstance()->isSavingAllowed());
  other.release();
  // The path is set again after the release so that the instance tries for the lock once more.
  FileUtils::getInstance()->setWritablePath(dir);
  EXPECT_TRUE(FileUtils::getInstance()->isSavingAllowed());
}

} // namespace
} // namespace eng
