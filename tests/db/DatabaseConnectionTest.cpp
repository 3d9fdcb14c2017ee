#include "db/DatabaseConnection.h"

#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "base/RefPtr.h"
#include "db/DBShopCollectItem.h"
#include "db/DatabaseQuery.h"
#include "db/ShopCollectItemParser.h"
#include "platform/FileUtils.h"
#include "support/ShopTableFixture.h"
#include "tests/support/TemporaryFolder.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace ozz {
namespace {

namespace fs = std::filesystem;
using Row = ShopTableFixture::Row;

class DatabaseConnectionTest : public ShopTableFixture {
protected:
  // The rows as the game reads them.
  static std::vector<Row> gameRows() {
    eng::RefVector<eng::Ref> records;
    EXPECT_TRUE(DBShopCollectItem::getAllItems(records));
    std::vector<Row> result;
    for (eng::Ref* entry : records) {
      auto* record = static_cast<DBShopCollectItem*>(entry);
      result.emplace_back(record->getItemId(), record->getNTimes(), record->getNowQuantity());
    }
    return result;
  }

  bool loggedAbout(const std::string& text) const {
    return std::any_of(_log.begin(), _log.end(), [&](const std::string& line) {
      return line.find(text) != std::string::npos;
    });
  }

  std::vector<fs::path> setAside() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(_dir)) {
      if (entry.path().filename().string().find(".corrupt-") != std::string::npos) {
        found.push_back(entry.path());
      }
    }
    return found;
  }
};

// Commits one new row (value, value, value), as the game or as a build that opened
// the file with a rollback journal for every statement.
using Writer = bool (*)(int value);

bool writeAsTheGame(int value) {
  DBShopCollectItem record;
  record.setItemId(value);
  record.setNTimes(value);
  record.setNowQuantity(value);
  return executeNonQuery(record.getInsertQuery());
}

bool writeAsAnOlderBuild(int value) {
  try {
    SQLite::Database database(getDatabaseName(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    database.exec("PRAGMA journal_mode=DELETE");
    SQLite::Transaction transaction(database);
    database.exec("INSERT INTO shop_col_items VALUES (" + std::to_string(value) + ", " +
                  std::to_string(value) + ", " + std::to_string(value) + ")");
    transaction.commit();
    return true;
  } catch (const SQLite::Exception&) {
    return false;
  }
}

// Runs the writer in a child process from the value on, reporting each value once
// its commit has returned, and kills the child after it has reported `commits`
// of them; the last value it reported.
int killWhileWriting(Writer write, int from, int commits) {
  int report[2];
  if (pipe(report) != 0) {
    return -1;
  }
  pid_t child = fork();
  if (child == 0) {
    close(report[0]);
    for (int value = from;; ++value) {
      if (!write(value) || ::write(report[1], &value, sizeof value) != sizeof value) {
        _exit(2);
      }
    }
  }
  close(report[1]);
  int last = from - 1;
  int value = 0;
  for (int seen = 0; seen < commits && read(report[0], &value, sizeof value) == sizeof value;
       ++seen) {
    last = value;
  }
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  while (read(report[0], &value, sizeof value) == sizeof value) {
    last = value;
  }
  close(report[0]);
  return WIFSIGNALED(status) ? last : -1;
}

// However a kill falls on a commit, the file opens as it was after the last commit
// that returned (or the one under way, if it got through): no row reported lost,
// none half there, nothing for the launch check to set aside. The game's longest
// run goes past the point where the log is folded back into the file.
TEST_F(DatabaseConnectionTest, AWriterKilledMidWriteLeavesEveryCommittedRow) {
  struct Case {
    const char* name;
    Writer write;
    std::vector<int> kills;
  };
  for (const Case& writer :
       {Case{"the game", writeAsTheGame, {1, 3, 7, 12, 20, 1200}},
        Case{"an older build, rollback journal", writeAsAnOlderBuild, {1, 3, 7, 12, 20}}}) {
    SCOPED_TRACE(writer.name);
    createTable();
    ASSERT_TRUE(executeNonQuery("DELETE FROM shop_col_items"));
    int stored = 0;
    for (int commits : writer.kills) {
      SCOPED_TRACE(commits);
      // A connection must not cross into the child.
      DatabaseConnection::close();
      int reported = killWhileWriting(writer.write, stored + 1, commits);
      ASSERT_GE(reported, stored + commits);
      EXPECT_TRUE(setAsideDamagedDatabase());
      EXPECT_TRUE(setAside().empty());
      std::vector<Row> rows = gameRows();
      ASSERT_GE(rows.size(), static_cast<std::size_t>(reported));
      ASSERT_LE(rows.size(), static_cast<std::size_t>(reported) + 1);
      for (std::size_t i = 0; i < rows.size(); ++i) {
        int value = static_cast<int>(i) + 1;
        ASSERT_EQ(rows[i], Row(value, value, value));
      }
      stored = static_cast<int>(rows.size());
    }
  }
}

// The file of a build that kept a rollback journal opens with its rows, takes the
// new writes, and is still a plain SQLite file any reader finds whole once the game
// has closed it.
TEST_F(DatabaseConnectionTest, ADatabaseOfAnOlderBuildKeepsItsRows) {
  {
    SQLite::Database older(getDatabaseName(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    older.exec("PRAGMA journal_mode=DELETE");
    older.exec(DBShopCollectItem::getCreateTableQuery());
    older.exec("INSERT INTO shop_col_items VALUES (201, 3, 7);"
               "INSERT INTO shop_col_items VALUES (202, 1, 2)");
  }
  ASSERT_TRUE(setAsideDamagedDatabase());
  createTable();
  eng::RefPtr<DBShopCollectItem> bombs = DBShopCollectItem::create(201);
  EXPECT_EQ(bombs->getNTimes(), 3);
  EXPECT_EQ(bombs->getNowQuantity(), 7);
  bombs->setNowQuantity(6);
  EXPECT_TRUE(bombs->updateShopColItem());
  DBShopCollectItem::create(203);
  EXPECT_EQ(rowsOf(getDatabaseName()), (std::vector<Row>{{201, 3, 6}, {202, 1, 2}, {203, 0, 0}}));

  DatabaseConnection::close();
  EXPECT_FALSE(fs::exists(getDatabaseName() + "-wal"));
  EXPECT_EQ(rowsOf(getDatabaseName()), (std::vector<Row>{{201, 3, 6}, {202, 1, 2}, {203, 0, 0}}));
  EXPECT_TRUE(_log.empty());
}

// The connection stays with the file it opened only while that file is still where
// the game keeps it: rows written before a move or removal stay with that file, and
// none of them reappears in the file that takes its place.
TEST_F(DatabaseConnectionTest, AFileMovedOrRemovedUnderTheConnectionKeepsItsRowsToItself) {
  struct Case {
    const char* name;
    bool keepsTheOldFile;
  };
  for (const Case& change : {Case{"moved", true}, Case{"removed", false}}) {
    SCOPED_TRACE(change.name);
    DatabaseConnection::close();
    fs::remove(getDatabaseName());
    createTable();
    ASSERT_TRUE(executeNonQuery("INSERT INTO shop_col_items VALUES (201, 1, 1)"));
    std::string away = (_dir / "moved-away").string();
    if (change.keepsTheOldFile) {
      fs::rename(getDatabaseName(), away);
    } else {
      fs::remove(getDatabaseName());
    }

    createTable();
    ASSERT_TRUE(executeNonQuery("INSERT INTO shop_col_items VALUES (202, 2, 2)"));
    EXPECT_EQ(gameRows(), (std::vector<Row>{{202, 2, 2}}));
    EXPECT_EQ(rowsOf(getDatabaseName()), (std::vector<Row>{{202, 2, 2}}));
    if (change.keepsTheOldFile) {
      EXPECT_EQ(rowsOf(away), (std::vector<Row>{{201, 1, 1}}));
      fs::remove(away);
    }
  }
}

// A statement kept for the next call must not keep its read open: a reader that
// holds the file's snapshot keeps every later commit in the log, which then grows
// without end.
TEST_F(DatabaseConnectionTest, NoCallLeavesAReadOpen) {
  createTable();
  ASSERT_TRUE(executeNonQuery("INSERT INTO shop_col_items VALUES (201, 1, 1);"
                              "INSERT INTO shop_col_items VALUES (202, 2, 2)"));
  ShopCollectItemParser parser;
  ReadStatus status = ReadStatus::Missing;
  executeGetOneRecord("SELECT * FROM shop_col_items", parser, &status);
  EXPECT_EQ(status, ReadStatus::Found);
  EXPECT_EQ(gameRows().size(), 2u);
  executeGetOneRecord("SELECT * FROM shop_col_items WHERE nowhere = 1", parser, &status);
  EXPECT_EQ(status, ReadStatus::Failed);

  SQLite::Database other(getDatabaseName(), SQLite::OPEN_READWRITE);
  SQLite::Statement checkpoint(other, "PRAGMA wal_checkpoint(TRUNCATE)");
  ASSERT_TRUE(checkpoint.executeStep());
  EXPECT_EQ(checkpoint.getColumn(0).getInt(), 0) << "the checkpoint was blocked by a reader";
  EXPECT_EQ(fs::file_size(getDatabaseName() + "-wal"), 0u);
}

// Kept statements follow the table when it is made again, and calls with many
// different texts do not pile statements up.
TEST_F(DatabaseConnectionTest, KeptStatementsFollowTheSchema) {
  createTable();
  eng::RefPtr<DBShopCollectItem> first = DBShopCollectItem::create(201);
  ASSERT_TRUE(executeNonQuery("DROP TABLE shop_col_items"));
  createTable();
  ASSERT_TRUE(executeNonQuery("INSERT INTO shop_col_items VALUES (201, 5, 6)"));
  eng::RefPtr<DBShopCollectItem> again = DBShopCollectItem::create(201);
  EXPECT_EQ(again->getNowQuantity(), 6);

  for (int id = 1; id <= static_cast<int>(DatabaseConnection::KeptStatements) * 3; ++id) {
    DBShopCollectItem::create(id);
  }
  eng::RefPtr<DBShopCollectItem> last = DBShopCollectItem::create(201);
  EXPECT_EQ(last->getNowQuantity(), 6);
  EXPECT_EQ(gameRows().size(), DatabaseConnection::KeptStatements * 3 + 1);
}

// A statement kept for reuse holds only the first statement of its text: texts of
// every shape run whole, once, and a text that fails leaves nothing behind.
TEST_F(DatabaseConnectionTest, EveryStatementOfATextRunsOnce) {
  struct Case {
    const char* text;
    bool ran;
    std::vector<Row> rows;
  };
  const std::vector<Case> cases = {
      {"INSERT INTO shop_col_items VALUES (1, 1, 1)", true, {{1, 1, 1}}},
      {"INSERT INTO shop_col_items VALUES (1, 1, 1);\n", true, {{1, 1, 1}}},
      {"INSERT INTO shop_col_items VALUES (1, 1, 1);INSERT INTO shop_col_items VALUES (2, 2, 2)",
       true,
       {{1, 1, 1}, {2, 2, 2}}},
      {"INSERT INTO shop_col_items SELECT length('a;b'), 0, 0", true, {{3, 0, 0}}},
      {"SELECT * FROM shop_col_items", true, {}},
      {"  ", true, {}},
      {"INSERT INTO shop_col_items VALUES (1, 1, 1); INSERT INTO nowhere VALUES (1)", false, {}},
  };
  createTable();
  for (const Case& text : cases) {
    SCOPED_TRACE(text.text);
    // Twice: the second run goes through whatever the first one kept.
    for (int run = 0; run < 2; ++run) {
      ASSERT_TRUE(executeNonQuery("DELETE FROM shop_col_items"));
      EXPECT_EQ(executeNonQuery(text.text), text.ran);
      EXPECT_EQ(gameRows(), text.rows);
    }
  }
}

// A folder the game cannot use is named in the log; the game goes on with
// defaults and writes nothing anywhere else.
TEST_F(DatabaseConnectionTest, AnUnusableFolderIsLoggedAndGivesDefaults) {
  ASSERT_TRUE(eng::FileUtils::writeStringToFile("a file, not a folder", (_dir / "file").string()));
  std::string folder = (_dir / "file" / "saves").string();
  eng::FileUtils::getInstance()->setWritablePath(folder);
  EXPECT_FALSE(executeNonQuery(DBShopCollectItem::getCreateTableQuery()));
  EXPECT_TRUE(loggedAbout(folder + "/fennozzarddb"));
  DBShopCollectItem* record = DBShopCollectItem::create(201);
  ASSERT_NE(record, nullptr);
  EXPECT_FALSE(record->isLoaded());
  EXPECT_EQ(record->getNowQuantity(), 0);
  EXPECT_FALSE(DatabaseConnection::isOpen());
}

// Runs the checks as a user without the superuser's right to write anywhere: in
// a child process that gives the right up when the test runs as the superuser.
// What the checks found wrong, or why they could not run.
std::string withoutTheSuperusersRights(const fs::path& folder,
                                       const std::function<std::string()>& checks) {
  if (geteuid() != 0) {
    return checks();
  }
  constexpr uid_t Nobody = 65534;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (chown(entry.path().c_str(), Nobody, Nobody) != 0) {
      return "cannot hand " + entry.path().string() + " over";
    }
  }
  if (chown(folder.c_str(), Nobody, Nobody) != 0) {
    return "cannot hand the folder over";
  }
  int report[2];
  if (pipe(report) != 0) {
    return "no pipe";
  }
  pid_t child = fork();
  if (child == 0) {
    close(report[0]);
    std::string faults =
        setgid(Nobody) == 0 && setuid(Nobody) == 0 ? checks() : "cannot give the rights up";
    bool sent =
        ::write(report[1], faults.data(), faults.size()) == static_cast<ssize_t>(faults.size());
    _exit(sent ? 0 : 1);
  }
  close(report[1]);
  std::string faults;
  char buffer[256];
  for (ssize_t got; (got = read(report[0], buffer, sizeof buffer)) > 0;) {
    faults.append(buffer, static_cast<std::size_t>(got));
  }
  close(report[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return faults + " (the checks did not finish)";
  }
  return faults;
}

// Without the right to write in the folder the file's log cannot be opened: the
// counts read as unknown, are refused for writing, and stay as they are.
TEST_F(DatabaseConnectionTest, AReadOnlyFolderIsLoggedAndKeepsTheStoredCounts) {
  createTable();
  ASSERT_TRUE(executeNonQuery("INSERT INTO shop_col_items VALUES (201, 3, 7)"));
  DatabaseConnection::close();
  std::string stored;
  ASSERT_TRUE(eng::FileUtils::readFile(getDatabaseName(), stored));
  fs::permissions(_dir, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  _log.clear();

  EXPECT_EQ(withoutTheSuperusersRights(_dir,
                                       [this] {
                                         std::string faults;
                                         eng::RefPtr<DBShopCollectItem> record =
                                             DBShopCollectItem::create(201);
                                         if (record->isLoaded()) {
                                           faults += "read as known; ";
                                         }
                                         record->setNowQuantity(0);
                                         if (record->updateShopColItem()) {
                                           faults += "written; ";
                                         }
                                         if (!loggedAbout(getDatabaseName())) {
                                           faults += "no log line names the file; ";
                                         }
                                         DatabaseConnection::close();
                                         return faults;
                                       }),
            "");
  std::string after;
  ASSERT_TRUE(eng::FileUtils::readFile(getDatabaseName(), after));
  EXPECT_EQ(after, stored);
}

} // namespace
} // namespace ozz
