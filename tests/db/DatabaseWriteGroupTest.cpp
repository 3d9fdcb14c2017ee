/*
 * Checks that rows written while a DatabaseWriteGroup is open reach the shop table together or not
 * at all. Each test seeds three rows, opens a group in a scope of its own, updates rows through
 * the fixture's helper, and reads the table back once the group has gone out of scope. Failures
 * are provoked by a trigger that aborts one particular quantity. Nested groups, a group that is
 * never committed and a database file renamed midway are covered too.
 */
#include "db/DatabaseWriteGroup.h"

#include "db/DBShopCollectItem.h"
#include "db/DatabaseQuery.h"
#include "support/ShopTableFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace ozz {
namespace {

using Row = ShopTableFixture::Row;

// A count of 99 is refused by the table, so that any row of a group can be made
// to fail.
class DatabaseWriteGroupTest : public ShopTableFixture {
protected:
  void SetUp() override {
    ShopTableFixture::SetUp();
    createTable();
    ASSERT_TRUE(
        executeNonQuery("INSERT INTO shop_col_items VALUES (201, 1, 1);"
                        "INSERT INTO shop_col_items VALUES (202, 2, 2);"
                        "INSERT INTO shop_col_items VALUES (203, 3, 3);"
                        "CREATE TRIGGER refuse BEFORE UPDATE ON shop_col_items "
                        "WHEN NEW.quantity = 99 BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
  }

  // The second value is derived from the id as it was seeded (203 gives 3), so a successful write
  // differs from the seeded row in its quantity alone.
  static bool write(int id, int quantity) {
    DBShopCollectItem record;
    record.setItemId(id);
    record.setNTimes(id - 200);
    record.setNowQuantity(quantity);
    return executeNonQuery(record.getUpdateQuery());
  }
};

// Must match the rows inserted in SetUp; the table test also takes it as the mark of a case that
// should not commit.
const std::vector<Row> Before = {{201, 1, 1}, {202, 2, 2}, {203, 3, 3}};

TEST_F(DatabaseWriteGroupTest, AGroupIsWrittenWholeOrNotAtAll) {
  struct Case {
    const char* name;
    std::function<bool()> writes;
    std::vector<Row> after;
  } cases[] = {
      {"every row written",
       [] {
         DatabaseWriteGroup group("test");
         write(201, 5);
         write(203, 7);
         return group.commit();
       },
       {{201, 1, 5}, {202, 2, 2}, {203, 3, 7}}},
      {"a failing row takes the earlier ones back",
       [] {
         DatabaseWriteGroup group("test");
         write(201, 5);
         write(202, 6);
         EXPECT_FALSE(write(203, 99));
         return group.commit();
       },
       Before},
      {"no row after a failing one is written",
       [] {
         DatabaseWriteGroup group("test");
         EXPECT_FALSE(write(201, 99));
         // The trigger would accept 6, so the refusal here can come only from the failure before
         // it.
         EXPECT_FALSE(write(202, 6));
         return group.commit();
       },
       Before},
      {"a group left without commit",
       [] {
         DatabaseWriteGroup group("test");
         write(201, 5);
         // Stands for the missing commit result; leaving the scope has to undo the write.
         return false;
       },
       Before},
      {"an inner group's failure takes the outer one back",
       [] {
         DatabaseWriteGroup outer("test");
         write(201, 5);
         {
           DatabaseWriteGroup inner("inner test");
           write(202, 99);
           EXPECT_FALSE(inner.commit());
         }
         write(203, 7);
         return outer.commit();
       },
       Before},
      {"an inner group commits with the outer one",
       [] {
         DatabaseWriteGroup outer("test");
         {
           DatabaseWriteGroup inner("inner test");
           write(202, 6);
           EXPECT_TRUE(inner.commit());
         }
         return outer.commit();
       },
       {{201, 1, 1}, {202, 2, 6}, {203, 3, 3}}},
  };
  for (const Case& c : cases) {
    // Puts the seeded quantities back (201 gives 1), since the cases share one table.
    ASSERT_TRUE(executeNonQuery("UPDATE shop_col_items SET quantity = item_id - 200"));
    _log.clear();
    bool committed = c.writes();
    // Success is expected exactly when the rows should change, so a case that commits unchanged
    // rows would not fit this table.
    EXPECT_EQ(committed, c.after != Before) << c.name;
    EXPECT_EQ(rowsOf(getDatabaseName()), c.after) << c.name;
    EXPECT_EQ(DatabaseWriteGroup::current(), nullptr) << c.name;
    // Writes the quantity 202 was seeded with.
    EXPECT_TRUE(write(202, 2)) << c.name << ": a write after the group commits on its own";
  }
}

TEST_F(DatabaseWriteGroupTest, AFailedGroupIsLoggedNamingItAndTheFile) {
  {
    DatabaseWriteGroup group("level end");
    write(201, 5);
    write(202, 99);
    EXPECT_FALSE(group.commit());
  }
  EXPECT_EQ(_log.back(), "DatabaseWriteGroup level end failed: " + getDatabaseName() +
                             " keeps what it held before it");
  EXPECT_EQ(rowsOf(getDatabaseName()), Before);
}

// The file moved away mid-group takes the rows written so far with it, untouched,
// and the rest of the group is not written into whatever file takes its name.
TEST_F(DatabaseWriteGroupTest, AFileMovedUnderAGroupKeepsItsRowsAndGetsNoneOfTheRest) {
  const std::string moved = getDatabaseName() + ".moved";
  {
    DatabaseWriteGroup group("test");
    write(201, 5);
    std::filesystem::rename(getDatabaseName(), moved);
    EXPECT_FALSE(write(202, 6));
    EXPECT_FALSE(group.commit());
  }
  // The connection was opened before the rename, so it is closed before either file is examined.
  DatabaseConnection::close();
  EXPECT_EQ(rowsOf(moved), Before);
  // Creates the file if nothing has taken the old name, so the check holds either way.
  SQLite::Database taker(getDatabaseName(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  EXPECT_FALSE(taker.tableExists("shop_col_items"));
}

} // namespace
} // namespace ozz
