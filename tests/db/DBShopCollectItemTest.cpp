/*
 * Checks the stored shop counts against a real SQLite file in the fixture's folder, from the
 * statement texts to damaged files. create and createAll read a record's row, or insert one with
 * zero counts when it is missing, and mark the record as loaded. A record whose read failed keeps
 * zero counts and refuses to write, so a failed read cannot overwrite stored counts; several tests
 * make reads fail to prove it. Results are checked in the table itself through rows(), and
 * failures through the collected log. The last tests cover setting a damaged file aside and a
 * folder held by another copy of the game.
 */
#include "db/DBShopCollectItem.h"

#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "base/RefPtr.h"
#include "db/DatabaseConnection.h"
#include "db/DatabaseQuery.h"
#include "db/ShopCollectItemParser.h"
#include "platform/FileUtils.h"
#include "platform/WritableDirectoryLock.h"
#include "support/ShopTableFixture.h"
#include "tests/support/TemporaryFolder.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace ozz {
namespace {

namespace fs = std::filesystem;
using Row = ShopTableFixture::Row;

class DBShopCollectItemTest : public ShopTableFixture {
protected:
  // The table name can be changed because one test records writes in a table of its own.
  static std::vector<Row> rows(const char* table = "shop_col_items") {
    return rowsOf(getDatabaseName(), table);
  }

  // Matches a whole line exactly; a line that only contains the text does not count.
  bool logged(const std::string& line) const {
    return std::find(_log.begin(), _log.end(), line) != _log.end();
  }
};

TEST_F(DBShopCollectItemTest, StatementTexts) {
  // Made directly rather than through create, so no row is read or inserted and only the texts are
  // tested. The negative quantity must appear unchanged.
  DBShopCollectItem record;
  record.setItemId(201);
  record.setNTimes(3);
  record.setNowQuantity(-4);
  EXPECT_EQ(DBShopCollectItem::getCreateTableQuery(),
            "CREATE TABLE IF NOT EXISTS shop_col_items (item_id INTEGER DEFAULT 0,ntimes INTEGER "
            "DEFAULT 0,quantity INTEGER DEFAULT 0);");
  EXPECT_EQ(DBShopCollectItem::getSelectAllQuery(), "SELECT * FROM shop_col_items");
  EXPECT_EQ(DBShopCollectItem::getSelectByItemIdQuery(7),
            "SELECT item_id, ntimes, quantity FROM shop_col_items WHERE item_id=7");
  EXPECT_EQ(record.getInsertQuery(),
            "INSERT INTO shop_col_items(item_id, ntimes, quantity) VALUES (201, 3, -4)");
  EXPECT_EQ(
      record.getUpdateQuery(),
      "UPDATE shop_col_items SET item_id = 201, ntimes = 3, quantity = -4  WHERE item_id = 201");
  EXPECT_EQ(record.getDeleteQuery(), "DELETE FROM shop_col_items WHERE item_id = 201");
  EXPECT_EQ(getDatabaseName(), _dir.string() + "/fennozzarddb");
}

TEST_F(DBShopCollectItemTest, FirstUseCreatesOneRowPerItem) {
  createTable();
  EXPECT_TRUE(fs::exists(_dir / "fennozzarddb"));
  EXPECT_TRUE(rows().empty());

  DBShopCollectItem* first = DBShopCollectItem::create(205);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getItemId(), 205);
  EXPECT_EQ(first->getNTimes(), 0);
  EXPECT_EQ(first->getNowQuantity(), 0);
  EXPECT_TRUE(first->isLoaded());
  // The row for 205 exists by now, so this call reads it and adds none: three calls, two rows.
  DBShopCollectItem::create(205);
  DBShopCollectItem::create(206);
  EXPECT_EQ(rows(), (std::vector<Row>{{205, 0, 0}, {206, 0, 0}}));
  // A missing row is a normal first use and must not be logged as a failure.
  EXPECT_TRUE(_log.empty());
}

// The shop's first visit reads every item at once: the rows that are there keep their
// counts, the missing ones are created, and nothing is written twice.
TEST_F(DBShopCollectItemTest, CreateAllKeepsStoredRowsAndCreatesTheMissingOnes) {
  createTable();
  ASSERT_TRUE(executeNonQuery("INSERT INTO shop_col_items VALUES (202, 3, 7)"));
  // The records come back in the order asked for, while the table keeps its order of insertion:
  // 202 was there first, then 201 and 203 were added.
  eng::RefVector<DBShopCollectItem> records = DBShopCollectItem::createAll({201, 202, 203});
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records.at(0)->getItemId(), 201);
  EXPECT_EQ(records.at(1)->getNTimes(), 3);
  EXPECT_EQ(records.at(1)->getNowQuantity(), 7);
  EXPECT_EQ(records.at(2)->getItemId(), 203);
  for (DBShopCollectItem* record : records) {
    EXPECT_TRUE(record->isLoaded()) << record->getItemId();
  }
  EXPECT_EQ(rows(), (std::vector<Row>{{202, 3, 7}, {201, 0, 0}, {203, 0, 0}}));
  // All three rows exist now, so a second call must insert nothing.
  DBShopCollectItem::createAll({201, 202, 203});
  EXPECT_EQ(rows().size(), 3u);
  EXPECT_TRUE(_log.empty());
}

TEST_F(DBShopCollectItemTest, CreateAllOnAnUnopenableDatabaseWritesNothing) {
  // A directory in the place of the file makes it impossible to open as a database.
  fs::create_directory(_dir / "fennozzarddb");
  _log.clear();
  eng::RefVector<DBShopCollectItem> records = DBShopCollectItem::createAll({201, 202});
  ASSERT_EQ(records.size(), 2u);
  for (DBShopCollectItem* record : records) {
    EXPECT_FALSE(record->isLoaded());
    EXPECT_EQ(record->getNowQuantity(), 0);
  }
  // A failed write is logged with this text, so its absence shows that no insert was even tried
  // after the failed reads.
  for (const auto& line : _log) {
    EXPECT_EQ(line.find("EXCEPTION EXECUTE NON QUERY"), std::string::npos) << line;
  }
}

TEST_F(DBShopCollectItemTest, ExistingRowIsReadAsItIs) {
  createTable();
  ASSERT_TRUE(executeNonQuery("INSERT INTO shop_col_items VALUES (207, 3, -2)"));
  DBShopCollectItem* record = DBShopCollectItem::create(207);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->getNTimes(), 3);
  EXPECT_EQ(record->getNowQuantity(), -2);
  EXPECT_EQ(rows().size(), 1u);
}

TEST_F(DBShopCollectItemTest, UpdateWritesOnlyItsOwnRow) {
  createTable();
  // Held by a RefPtr because the pool is cleared further down and the record is used again after
  // that.
  eng::RefPtr<DBShopCollectItem> bombs = DBShopCollectItem::create(201);
  DBShopCollectItem::create(202);
  bombs->setNTimes(4);
  bombs->setNowQuantity(9);
  EXPECT_TRUE(bombs->updateShopColItem());
  EXPECT_EQ(rows(), (std::vector<Row>{{201, 4, 9}, {202, 0, 0}}));

  // Clearing the pool lets go of the earlier records, and the next create must then find the
  // counts in the file.
  eng::AutoreleasePool::getInstance()->clear();
  DBShopCollectItem* reread = DBShopCollectItem::create(201);
  EXPECT_EQ(reread->getNTimes(), 4);
  EXPECT_EQ(reread->getNowQuantity(), 9);

  bombs->setNowQuantity(1);
  // The same call takes both paths in this test: here the row exists and is updated, while after
  // the delete below it is inserted again.
  EXPECT_TRUE(bombs->createOrUpdateShopColItem());
  EXPECT_TRUE(bombs->deleteShopColItem());
  EXPECT_EQ(rows(), (std::vector<Row>{{202, 0, 0}}));
  EXPECT_TRUE(bombs->createOrUpdateShopColItem());
  // The row inserted again now stands after 202. It has the record's values in memory, 4 and 1,
  // not zeros.
  EXPECT_EQ(rows(), (std::vector<Row>{{202, 0, 0}, {201, 4, 1}}));
}

TEST_F(DBShopCollectItemTest, FailedStatementsReportFailure) {
  createTable();
  eng::RefPtr<DBShopCollectItem> record = DBShopCollectItem::create(203);
  // The record was loaded before the table went away, so the update is really attempted and fails
  // in SQLite, instead of being refused beforehand.
  ASSERT_TRUE(executeNonQuery("DROP TABLE shop_col_items"));
  _log.clear();
  record->setNowQuantity(5);
  EXPECT_FALSE(record->updateShopColItem());
  // One failure gives two lines with the same prefix, the first of them holding the statement.
  ASSERT_EQ(_log.size(), 2u);
  EXPECT_EQ(_log[0], "EXCEPTION EXECUTE NON QUERY: " + record->getUpdateQuery());
  // rfind with position 0 tests whether the line starts with the text.
  EXPECT_EQ(_log[1].rfind("EXCEPTION EXECUTE NON QUERY: ", 0), 0u);
  EXPECT_FALSE(executeNonQuery("INSERT INTO nowhere VALUES (1)"));
}

TEST_F(DBShopCollectItemTest, UnopenableDatabaseGivesDefaultsAndNoWrites) {
  fs::create_directory(_dir / "fennozzarddb");
  EXPECT_FALSE(executeNonQuery(DBShopCollectItem::getCreateTableQuery()));
  // The failed CREATE TABLE above logged the very prefix the loop below must not find, so the log
  // is emptied first.
  _log.clear();

  DBShopCollectItem* record = DBShopCollectItem::create(208);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->getItemId(), 208);
  EXPECT_EQ(record->getNTimes(), 0);
  EXPECT_EQ(record->getNowQuantity(), 0);
  EXPECT_FALSE(record->isLoaded());
  EXPECT_TRUE(
      logged("EXCEPTION executeGetOneRecord: " + DBShopCollectItem::getSelectByItemIdQuery(208)));
  for (const auto& line : _log) {
    EXPECT_EQ(line.find("EXCEPTION EXECUTE NON QUERY"), std::string::npos) << line;
  }

  // A record that was never loaded refuses both ways of writing, so its zero counts cannot replace
  // counts that merely could not be read.
  record->setNTimes(2);
  EXPECT_FALSE(record->updateShopColItem());
  EXPECT_FALSE(record->createOrUpdateShopColItem());
  EXPECT_TRUE(logged("DBShopCollectItem 208 was never loaded from " + getDatabaseName() +
                     "; updateShopColItem refused"));

  eng::RefVector<eng::Ref> all;
  // This read logs its failure under the NON QUERY prefix too, so it has to come after the loop
  // that checks for that prefix.
  EXPECT_FALSE(DBShopCollectItem::getAllItems(all));
  EXPECT_TRUE(all.empty());
  EXPECT_TRUE(logged("EXCEPTION EXECUTE NON QUERY: " + DBShopCollectItem::getSelectAllQuery()));
}

// The table is replaced by a view whose reads fail while writes through it
// succeed and are recorded, so a writer acting on a failed read would show up.
TEST_F(DBShopCollectItemTest, FailedReadNeverLeadsToAWrite) {
  // abs() of the smallest 64-bit integer overflows, because 9223372036854775808 does not fit, and
  // SQLite raises an error when the row is read. The number is written as a subtraction since the
  // literal itself would be taken as a floating-point value. The INSTEAD OF triggers copy each
  // insert or update on the view into the writes table.
  ASSERT_TRUE(
      executeNonQuery("CREATE TABLE writes (item_id INTEGER, ntimes INTEGER, quantity INTEGER);"
                      "CREATE VIEW shop_col_items(item_id, ntimes, quantity) AS "
                      "SELECT 1, 2, abs(-9223372036854775807 - 1);"
                      "CREATE TRIGGER record_insert INSTEAD OF INSERT ON shop_col_items BEGIN "
                      "INSERT INTO writes VALUES (NEW.item_id, NEW.ntimes, NEW.quantity); END;"
                      "CREATE TRIGGER record_update INSTEAD OF UPDATE ON shop_col_items BEGIN "
                      "INSERT INTO writes VALUES (NEW.item_id, NEW.ntimes, NEW.quantity); END;"));
  // Proves that the trigger records writes, and sets the count of one that must still hold at the
  // end.
  ASSERT_TRUE(executeNonQuery("INSERT INTO shop_col_items VALUES (1, 1, 1)"));
  ASSERT_EQ(rows("writes").size(), 1u);

  // If create took the failed read for a missing row, it would insert one and writes would grow to
  // two.
  eng::RefPtr<DBShopCollectItem> record = DBShopCollectItem::create(1);
  ASSERT_NE(record.get(), nullptr);
  EXPECT_FALSE(record->isLoaded());
  EXPECT_EQ(record->getNowQuantity(), 0);
  EXPECT_FALSE(record->updateShopColItem());
  EXPECT_FALSE(record->createOrUpdateShopColItem());
  EXPECT_EQ(rows("writes").size(), 1u);

  ShopCollectItemParser parser;
  // Starts at a value other than the expected one, so the check proves that the call set it.
  ReadStatus status = ReadStatus::Found;
  EXPECT_EQ(executeGetOneRecord(DBShopCollectItem::getSelectByItemIdQuery(1), parser, &status),
            nullptr);
  EXPECT_EQ(status, ReadStatus::Failed);
}

// A missing row and a failed read both return null; only the status tells them apart, and only a
// missing row may lead to an insert.
TEST_F(DBShopCollectItemTest, ReadStatusTellsMissingFromFound) {
  createTable();
  ShopCollectItemParser parser;
  ReadStatus status = ReadStatus::Failed;
  EXPECT_EQ(executeGetOneRecord(DBShopCollectItem::getSelectByItemIdQuery(9), parser, &status),
            nullptr);
  EXPECT_EQ(status, ReadStatus::Missing);
  ASSERT_TRUE(executeNonQuery("INSERT INTO shop_col_items VALUES (9, 1, 2)"));
  auto* found = static_cast<DBShopCollectItem*>(
      executeGetOneRecord(DBShopCollectItem::getSelectByItemIdQuery(9), parser, &status));
  EXPECT_EQ(status, ReadStatus::Found);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->getNowQuantity(), 2);
  EXPECT_TRUE(found->isLoaded());
}

TEST_F(DBShopCollectItemTest, GetAllItemsReplacesTheListInRowOrder) {
  createTable();
  eng::RefVector<eng::Ref> all;
  // The list starts with one record while the table is emptied below, so an empty list afterwards
  // shows that the old entries are replaced, not kept.
  all.pushBack(DBShopCollectItem::create(1));
  ASSERT_TRUE(executeNonQuery("DELETE FROM shop_col_items"));
  EXPECT_TRUE(DBShopCollectItem::getAllItems(all));
  EXPECT_TRUE(all.empty());

  ASSERT_TRUE(executeNonQuery("INSERT INTO shop_col_items VALUES (30, 1, 2);"
                              "INSERT INTO shop_col_items VALUES (10, 3, 4);"));
  // create also inserts a row for 99, after 30 and 10. The result is three entries and not four,
  // because the one pushed here is replaced as well.
  all.pushBack(DBShopCollectItem::create(99));
  EXPECT_TRUE(DBShopCollectItem::getAllItems(all));
  ASSERT_EQ(all.size(), 3u);
  std::vector<int> ids;
  for (eng::Ref* entry : all) {
    ids.push_back(static_cast<DBShopCollectItem*>(entry)->getItemId());
  }
  // Row order, not id order: 30 was inserted before 10.
  EXPECT_EQ(ids, (std::vector<int>{30, 10, 99}));

  ShopCollectItemParser parser;
  EXPECT_EQ(executeGetMultiRecord(DBShopCollectItem::getSelectAllQuery(), parser).size(), 3u);
}

// A damaged file is moved aside whole, so the player's counts can still be dug
// out of it, and the game goes on with an empty table instead of failing every
// statement for the rest of its life.
TEST_F(DBShopCollectItemTest, ADamagedDatabaseIsSetAsideAndAnEmptyOneStarted) {
  createTable();
  ASSERT_TRUE(executeNonQuery("INSERT INTO shop_col_items VALUES (201, 1, 3)"));
  // Closing folds the log into the file, which then holds the whole database.
  DatabaseConnection::close();
  std::string healthy;
  ASSERT_TRUE(eng::FileUtils::readFile(getDatabaseName(), healthy));
  // Makes sure there is enough beyond the first 100 bytes for the scrambling to hit.
  ASSERT_GT(healthy.size(), 1024u);
  struct Damage {
    const char* name;
    std::string content;
  };
  std::string scrambled = healthy;
  // Starts after the 100-byte SQLite header, so the file still looks like a database and the
  // damage lies in its pages. Bytes 100, 103, 106 and so on change, each for certain, since XOR
  // with a nonzero value alters it.
  for (std::size_t i = 100; i < scrambled.size(); i += 3) {
    scrambled[i] = static_cast<char>(scrambled[i] ^ 0x5a);
  }
  for (const Damage& damage : std::vector<Damage>{{"not a database", "garbage, not SQLite"},
                                                  {"header only", healthy.substr(0, 100)},
                                                  {"pages scrambled", scrambled}}) {
    SCOPED_TRACE(damage.name);
    // Removes the copy from the round before, so that the one counted below belongs to this
    // damage.
    for (const auto& entry : fs::directory_iterator(_dir)) {
      if (entry.path().filename().string().find(".corrupt-") != std::string::npos) {
        fs::remove(entry.path());
      }
    }
    // As the disk leaves it between two runs of the game.
    DatabaseConnection::close();
    ASSERT_TRUE(eng::FileUtils::writeStringToFile(damage.content, getDatabaseName()));
    _log.clear();
    EXPECT_TRUE(setAsideDamagedDatabase());
    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(_dir)) {
      if (entry.path().filename().string().rfind("fennozzarddb.corrupt-", 0) == 0) {
        aside.push_back(entry.path());
      }
    }
    ASSERT_EQ(aside.size(), 1u);
    std::string kept;
    ASSERT_TRUE(eng::FileUtils::readFile(aside.front().string(), kept));
    // The copy must match the damaged file byte for byte; nothing is repaired or cut on the way.
    EXPECT_EQ(kept, damage.content);
    ASSERT_EQ(_log.size(), 1u);
    EXPECT_NE(_log.front().find(getDatabaseName()), std::string::npos) << _log.front();
    // The old name is free again, so a new, empty database can be started there.
    createTable();
    EXPECT_TRUE(rows().empty());
  }
}

TEST_F(DBShopCollectItemTest, AHealthyOrMissingDatabaseIsLeftWhereItIs) {
  // With no file there is nothing to set aside: the check succeeds and must not create a file
  // either.
  EXPECT_TRUE(setAsideDamagedDatabase());
  EXPECT_FALSE(fs::exists(getDatabaseName()));
  createTable();
  ASSERT_TRUE(executeNonQuery("INSERT INTO shop_col_items VALUES (201, 1, 3)"));
  // Another connection holding the file for itself makes it busy, not damaged.
  DatabaseConnection::close();
  {
    SQLite::Database holder(getDatabaseName(), SQLite::OPEN_READWRITE);
    // In this mode SQLite keeps the lock after a commit until the connection closes, so the end of
    // the block is what frees the file for the next check.
    holder.exec("PRAGMA locking_mode=EXCLUSIVE");
    holder.exec("BEGIN EXCLUSIVE");
    // False means the check could not be made, and the file must stay in place, since a busy file
    // may be whole.
    EXPECT_FALSE(setAsideDamagedDatabase());
    holder.exec("COMMIT");
  }
  EXPECT_TRUE(setAsideDamagedDatabase());
  EXPECT_EQ(rows(), (std::vector<Row>{{201, 1, 3}}));
  // Nothing set aside: only the database, its log while a reader has it open, and
  // the directory's lock.
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(_dir)) {
    names.insert(entry.path().filename().string());
  }
  names.erase("fennozzarddb-wal");
  names.erase("fennozzarddb-shm");
  // An exact comparison, so a copy set aside by mistake would show up as an extra name.
  EXPECT_EQ(names, (std::set<std::string>{".lock", "fennozzarddb"}));
}

TEST_F(DBShopCollectItemTest, ACopyThatDoesNotHoldTheFolderWritesNothing) {
  createTable();
  ASSERT_TRUE(executeNonQuery("INSERT INTO shop_col_items VALUES (201, 1, 3)"));
  // The old FileUtils goes first so that the lock below can be taken in its place. The new
  // instance then finds the folder held, as a second copy of the game would.
  eng::FileUtils::destroyInstance();
  eng::WritableDirectoryLock first;
  ASSERT_TRUE(first.acquire(_dir.string()));
  eng::FileUtils::getInstance()->setWritablePath(_dir.string());
  _log.clear();

  eng::RefPtr<DBShopCollectItem> record = DBShopCollectItem::create(201);
  // Reading still works without the lock, so the record is loaded with its real count; the update
  // below fails because of the lock and not because of a failed read.
  EXPECT_EQ(record->getNowQuantity(), 3);
  record->setNowQuantity(0);
  EXPECT_FALSE(record->updateShopColItem());
  ASSERT_FALSE(_log.empty());
  EXPECT_NE(_log.back().find("another copy of the game"), std::string::npos) << _log.back();
  EXPECT_EQ(rows(), (std::vector<Row>{{201, 1, 3}}));
}

} // namespace
} // namespace ozz
