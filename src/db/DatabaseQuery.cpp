#include "db/DatabaseQuery.h"

#include "base/Log.h"
#include "platform/FileUtils.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <exception>

namespace ozz {

namespace {

constexpr const char* DatabaseFileName = "fennozzarddb";

void logFailure(const char* format, const std::string& query, const std::exception& error) {
  eng::Log::print(format, query.c_str());
  eng::Log::print(format, error.what());
}

bool readAll(const std::string& query, DataParser& parser, eng::RefVector<eng::Ref>& records) {
  try {
    SQLite::Database database(getDatabaseName(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    SQLite::Statement statement(database, query);
    while (statement.executeStep()) {
      records.pushBack(parser.parse(statement));
    }
    return true;
  } catch (const std::exception& error) {
    logFailure("EXCEPTION EXECUTE NON QUERY: %s", query, error);
    return false;
  }
}

} // namespace

std::string getDatabaseName() {
  return eng::FileUtils::getInstance()->getWritablePath() + "/" + DatabaseFileName;
}

bool executeNonQuery(const std::string& query) {
  try {
    SQLite::Database database(getDatabaseName(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    SQLite::Transaction transaction(database);
    database.exec(query);
    transaction.commit();
    return true;
  } catch (const std::exception& error) {
    logFailure("EXCEPTION EXECUTE NON QUERY: %s", query, error);
    return false;
  }
}

eng::Ref* executeGetOneRecord(const std::string& query, DataParser& parser, ReadStatus* status) {
  ReadStatus outcome = ReadStatus::Missing;
  eng::Ref* record = nullptr;
  try {
    SQLite::Database database(getDatabaseName(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    SQLite::Statement statement(database, query);
    if (statement.executeStep()) {
      record = parser.parse(statement);
      outcome = ReadStatus::Found;
    }
  } catch (const std::exception& error) {
    logFailure("EXCEPTION executeGetOneRecord: %s", query, error);
    record = nullptr;
    outcome = ReadStatus::Failed;
  }
  if (status != nullptr) {
    *status = outcome;
  }
  return record;
}

eng::RefVector<eng::Ref> executeGetMultiRecord(const std::string& query, DataParser& parser) {
  eng::RefVector<eng::Ref> records;
  readAll(query, parser, records);
  return records;
}

bool executeGetMultiRecord(const std::string& query, DataParser& parser,
                           eng::RefVector<eng::Ref>& records) {
  records.clear();
  return readAll(query, parser, records);
}

} // namespace ozz
