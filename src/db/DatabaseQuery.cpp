#include "db/DatabaseQuery.h"

#include "base/Log.h"
#include "platform/FileUtils.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <exception>
#include <filesystem>

namespace ozz {

namespace {

constexpr const char* DatabaseFileName = "fennozzarddb";

void logFailure(const char* format, const std::string& query, const std::exception& error) {
  eng::Log::print(format, query.c_str());
  std::string cause = std::string(error.what()) + " (" + getDatabaseName() + ")";
  eng::Log::print(format, cause.c_str());
}

bool isDamage(const SQLite::Exception& error) {
  int code = error.getErrorCode() & 0xff;
  return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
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
    logFailure("EXCEPTION executeGetMultiRecord: %s", query, error);
    return false;
  }
}

} // namespace

std::string getDatabaseName() {
  return eng::FileUtils::getInstance()->getWritablePath() + "/" + DatabaseFileName;
}

bool executeNonQuery(const std::string& query) {
  if (!eng::FileUtils::getInstance()->isSavingAllowed()) {
    eng::Log::print("DatabaseQuery not written, another copy of the game holds %s: %s",
                    getDatabaseName().c_str(), query.c_str());
    return false;
  }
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

bool setAsideDamagedDatabase() {
  std::string path = getDatabaseName();
  std::error_code missing;
  if (!std::filesystem::exists(path, missing)) {
    return true;
  }
  std::string reason;
  try {
    SQLite::Database database(path, SQLite::OPEN_READWRITE);
    reason = database.execAndGet("PRAGMA quick_check").getString();
    if (reason == "ok") {
      return true;
    }
  } catch (const SQLite::Exception& error) {
    if (!isDamage(error)) {
      eng::Log::print("DatabaseQuery cannot check %s: %s", path.c_str(), error.what());
      return false;
    }
    reason = error.what();
  }
  if (!eng::FileUtils::getInstance()->isSavingAllowed()) {
    eng::Log::print("DatabaseQuery damaged database %s (%s) left to the copy of the game using it",
                    path.c_str(), reason.c_str());
    return false;
  }
  std::string aside = path + ".corrupt-" + std::to_string(std::time(nullptr));
  for (int n = 1; std::filesystem::exists(aside, missing); ++n) {
    aside = path + ".corrupt-" + std::to_string(std::time(nullptr)) + "-" + std::to_string(n);
  }
  if (std::rename(path.c_str(), aside.c_str()) != 0) {
    eng::Log::print("DatabaseQuery damaged database %s (%s) could not be set aside: %s",
                    path.c_str(), reason.c_str(), std::strerror(errno));
    return false;
  }
  // A journal left beside the file belongs to it and would be replayed into the
  // new database.
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    std::string companion = path + suffix;
    if (std::filesystem::exists(companion, missing)) {
      std::rename(companion.c_str(), (aside + suffix).c_str());
    }
  }
  eng::Log::print("DatabaseQuery damaged database %s (%s) set aside as %s; starting an empty one",
                  path.c_str(), reason.c_str(), aside.c_str());
  return true;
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
