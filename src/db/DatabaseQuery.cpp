/*
 * Runs SQL text against the game's database file and turns the exceptions this raises into a log
 * line and a return value. Reads and single-statement writes borrow a kept statement from the
 * session's shared connection, and a guard resets it on the way out. A write commits by itself
 * unless a write group is open; then it runs in the group's transaction, and an error marks the
 * whole group failed. The damage check stays off the shared connection: it closes that one, opens
 * its own, and renames the file only after its own is closed too.
 */
#include "db/DatabaseQuery.h"

#include "base/Log.h"
#include "db/DatabaseConnection.h"
#include "db/DatabaseWriteGroup.h"
#include "platform/FileUtils.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <exception>
#include <filesystem>
#include <optional>

namespace ozz {

namespace {

constexpr const char* DatabaseFileName = "fennozzarddb";

// The format is used twice, first with the query and then with the error text and file name, so it
// must hold exactly one %s.
void logFailure(const char* format, const std::string& query, const std::exception& error) {
  eng::Log::warning(format, query.c_str());
  std::string cause = std::string(error.what()) + " (" + getDatabaseName() + ")";
  eng::Log::warning(format, cause.c_str());
}

// A kept statement is reset however its call ends, so that no read holds the
// file's snapshot between calls.
class ResetAfterUse {
public:
  explicit ResetAfterUse(SQLite::Statement& statement) : _statement(statement) {}
  // After a failed step SQLite's reset reports that step's error once more. tryReset hands it back
  // as a code, where reset() would throw out of a destructor, possibly while another exception is
  // unwinding.
  ~ResetAfterUse() { _statement.tryReset(); }
  ResetAfterUse(const ResetAfterUse&) = delete;
  ResetAfterUse& operator=(const ResetAfterUse&) = delete;

private:
  SQLite::Statement& _statement;
};

// A prepared statement holds only the first statement of its text; a text whose
// only semicolon ends it is one statement (a blank text is none).
bool isOneStatement(const std::string& query) {
  // In "DELETE FROM t; " the last non-blank character is the only semicolon, so this is one
  // statement; in "A; B" the semicolon comes before the end. One inside a string literal also
  // counts as several, which only sends the text to exec.
  std::size_t end = query.find_last_not_of(" \t\r\n");
  std::size_t semicolon = query.find(';');
  return end != std::string::npos && (semicolon == std::string::npos || semicolon == end);
}

// Appends to the list without emptying it, so rows read before an error stay in it.
bool readAll(const std::string& query, DataParser& parser, eng::RefVector<eng::Ref>& records) {
  try {
    SQLite::Statement& statement = DatabaseConnection::open(getDatabaseName()).prepare(query);
    ResetAfterUse reset(statement);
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
  if (!eng::FileUtils::getInstance()->isSavingAllowed()) {
    eng::Log::warning("DatabaseQuery not written, another copy of the game holds %s: %s",
                      getDatabaseName().c_str(), query.c_str());
    return false;
  }
  DatabaseWriteGroup* group = DatabaseWriteGroup::current();
  if (group != nullptr && group->hasFailed()) {
    // The group is taken back at its commit whatever follows.
    return false;
  }
  try {
    DatabaseConnection& connection = DatabaseConnection::open(getDatabaseName());
    // Declared before the statement's guard, so the statement is reset before the commit below. If
    // something throws first, the destructor rolls back. Inside a group it stays empty, since the
    // group decides when to commit.
    std::optional<SQLite::Transaction> transaction;
    if (group != nullptr) {
      group->enter(connection);
    } else {
      transaction.emplace(connection.database());
    }
    if (isOneStatement(query)) {
      SQLite::Statement& statement = connection.prepare(query);
      ResetAfterUse reset(statement);
      // Stepped until done, because a statement that returns rows has not finished at its first
      // step.
      while (statement.executeStep()) {
      }
    } else {
      connection.database().exec(query);
    }
    if (transaction) {
      transaction->commit();
    }
    return true;
  } catch (const std::exception& error) {
    logFailure("EXCEPTION EXECUTE NON QUERY: %s", query, error);
    if (group != nullptr) {
      group->fail();
    }
    return false;
  }
}

bool setAsideDamagedDatabase() {
  std::string path = getDatabaseName();
  std::error_code missing;
  if (!std::filesystem::exists(path, missing)) {
    return true;
  }
  // The file is checked, and maybe moved, with nothing of the game holding it.
  DatabaseConnection::close();
  std::string reason;
  try {
    // Opened without the create flag, so the check cannot make a new file. The connection ends
    // with the try block, before the rename.
    SQLite::Database database(path, SQLite::OPEN_READWRITE);
    reason = database.execAndGet("PRAGMA quick_check").getString();
    if (reason == "ok") {
      return true;
    }
  } catch (const SQLite::Exception& error) {
    // An error such as a busy file says nothing about its content, so the file stays where it is.
    if (!DatabaseConnection::isDamage(error)) {
      eng::Log::warning("DatabaseQuery cannot check %s: %s", path.c_str(), error.what());
      return false;
    }
    reason = error.what();
  }
  if (!eng::FileUtils::getInstance()->isSavingAllowed()) {
    eng::Log::warning(
        "DatabaseQuery damaged database %s (%s) left to the copy of the game using it",
        path.c_str(), reason.c_str());
    return false;
  }
  std::string aside = path + ".corrupt-" + std::to_string(std::time(nullptr));
  // Two files set aside within one second would share a name, and a rename can replace its target;
  // a free name is sought with -1, -2 and so on.
  for (int n = 1; std::filesystem::exists(aside, missing); ++n) {
    aside = path + ".corrupt-" + std::to_string(std::time(nullptr)) + "-" + std::to_string(n);
  }
  if (std::rename(path.c_str(), aside.c_str()) != 0) {
    eng::Log::warning("DatabaseQuery damaged database %s (%s) could not be set aside: %s",
                      path.c_str(), reason.c_str(), std::strerror(errno));
    return false;
  }
  // A journal left beside the file belongs to it and would be replayed into the
  // new database.
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    std::string companion = path + suffix;
    if (std::filesystem::exists(companion, missing)) {
      // The suffix is kept behind the new name, so SQLite still finds the journal when the
      // set-aside file is opened.
      std::rename(companion.c_str(), (aside + suffix).c_str());
    }
  }
  eng::Log::warning("DatabaseQuery damaged database %s (%s) set aside as %s; starting an empty one",
                    path.c_str(), reason.c_str(), aside.c_str());
  return true;
}

eng::Ref* executeGetOneRecord(const std::string& query, DataParser& parser, ReadStatus* status) {
  ReadStatus outcome = ReadStatus::Missing;
  eng::Ref* record = nullptr;
  try {
    SQLite::Statement& statement = DatabaseConnection::open(getDatabaseName()).prepare(query);
    ResetAfterUse reset(statement);
    if (statement.executeStep()) {
      record = parser.parse(statement);
      // A row counts as Found even if the parser makes nothing of it; the status then differs from
      // Missing though the result is null.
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
  // The outcome is dropped here; a caller that must tell an empty result from a failed read needs
  // the overload below.
  readAll(query, parser, records);
  return records;
}

bool executeGetMultiRecord(const std::string& query, DataParser& parser,
                           eng::RefVector<eng::Ref>& records) {
  records.clear();
  return readAll(query, parser, records);
}

} // namespace ozz
