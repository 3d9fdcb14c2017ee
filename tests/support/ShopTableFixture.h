#pragma once

#include "OnlyWarningsFrom.h"
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "db/DBShopCollectItem.h"
#include "db/DatabaseConnection.h"
#include "db/DatabaseQuery.h"
#include "platform/FileUtils.h"
#include "tests/support/TemporaryFolder.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

namespace ozz {

// A writable folder of its own for the game's database, with the log captured; the
// session's connection is closed before the folder goes, as the game closes it at exit.
// Every line of the database layer tells of a failure, so none may be mere information.
class ShopTableFixture : public testing::Test {
public:
  using Row = std::tuple<int, int, int>;

protected:
  void SetUp() override {
    _dir = eng::test::makeTemporaryFolder("ozzard-db");
    ASSERT_FALSE(_dir.empty());
    eng::FileUtils::getInstance()->setWritablePath(_dir.string());
    eng::Log::setSink([this](const std::string& line) { _log.push_back(line); });
  }

  void TearDown() override {
    DatabaseConnection::close();
    eng::AutoreleasePool::getInstance()->clear();
    eng::Log::setSink({});
    eng::FileUtils::destroyInstance();
    // A test may have taken the folder's rights away to see the game cope.
    std::filesystem::permissions(_dir, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
    std::filesystem::remove_all(_dir);
  }

  static void createTable() {
    ASSERT_TRUE(executeNonQuery(DBShopCollectItem::getCreateTableQuery()));
  }

  // The rows as another program reading the file would find them.
  static std::vector<Row> rowsOf(const std::string& path,
                                 const std::string& table = "shop_col_items") {
    SQLite::Database database(path);
    SQLite::Statement statement(database, "SELECT * FROM " + table);
    std::vector<Row> result;
    while (statement.executeStep()) {
      result.emplace_back(statement.getColumn(0).getInt(), statement.getColumn(1).getInt(),
                          statement.getColumn(2).getInt());
    }
    return result;
  }

  std::filesystem::path _dir;
  std::vector<std::string> _log;
  enginetest::OnlyWarningsFrom _onlyWarnings{std::vector<std::string>{
      "EXCEPTION", "DatabaseQuery", "DatabaseConnection", "DBShopCollectItem"}};
};

} // namespace ozz
