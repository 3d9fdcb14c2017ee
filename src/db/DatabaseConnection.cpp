#include "db/DatabaseConnection.h"

#include "base/Log.h"
#include "platform/FileUtils.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <sqlite3.h>

#include <algorithm>

namespace ozz {

namespace {

std::unique_ptr<DatabaseConnection>& current() {
  static std::unique_ptr<DatabaseConnection> connection;
  return connection;
}

// Switching the journal writes the file's header, so a copy of the game that may
// not save leaves the file as it finds it (and reads it in whichever mode it is).
void useWriteAheadLog(SQLite::Database& database, const std::string& path) {
  if (!eng::FileUtils::getInstance()->isSavingAllowed()) {
    return;
  }
  std::string mode;
  try {
    mode = database.execAndGet("PRAGMA journal_mode=WAL").getString();
  } catch (const SQLite::Exception& error) {
    if (DatabaseConnection::isDamage(error)) {
      throw;
    }
    eng::Log::warning("DatabaseConnection %s keeps its journal: %s", path.c_str(), error.what());
    return;
  }
  if (mode == "wal") {
    database.exec("PRAGMA synchronous=NORMAL");
  } else {
    eng::Log::warning("DatabaseConnection %s keeps its %s journal", path.c_str(), mode.c_str());
  }
}

} // namespace

DatabaseConnection::DatabaseConnection(const std::string& path)
    : _path(path), _database(std::make_unique<SQLite::Database>(path, SQLite::OPEN_READWRITE |
                                                                          SQLite::OPEN_CREATE)) {
  useWriteAheadLog(*_database, path);
}

DatabaseConnection::~DatabaseConnection() {
  _statements.clear();
  // A transaction left open (a group of writes cut short) would keep the log from
  // being emptied below; closing would take it back all the same.
  if (sqlite3_get_autocommit(_database->getHandle()) == 0) {
    sqlite3_exec(_database->getHandle(), "ROLLBACK", nullptr, nullptr, nullptr);
  }
  // SQLite does not fold the log of a file moved or deleted under its connection
  // when it closes, and the log left under the old name would be replayed into
  // whatever file takes that name next; emptying it here keeps the rows with the
  // file they belong to.
  if (hasMoved()) {
    sqlite3_wal_checkpoint_v2(_database->getHandle(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr,
                              nullptr);
  }
}

bool DatabaseConnection::hasMoved() const {
  int moved = 0;
  if (sqlite3_file_control(_database->getHandle(), "main", SQLITE_FCNTL_HAS_MOVED, &moved) !=
      SQLITE_OK) {
    return true;
  }
  return moved != 0;
}

bool DatabaseConnection::holds(const std::string& path) const {
  // A file renamed or deleted under an open connection would take every later
  // write with it, out of the game's sight.
  return path == _path && !hasMoved();
}

DatabaseConnection& DatabaseConnection::open(const std::string& path) {
  std::unique_ptr<DatabaseConnection>& connection = current();
  if (connection && !connection->holds(path)) {
    connection.reset();
  }
  if (!connection) {
    connection.reset(new DatabaseConnection(path));
  }
  return *connection;
}

void DatabaseConnection::close() {
  current().reset();
}

bool DatabaseConnection::isDamage(const SQLite::Exception& error) {
  int code = error.getErrorCode() & 0xff;
  return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

bool DatabaseConnection::isOpen() {
  return current() != nullptr;
}

SQLite::Statement& DatabaseConnection::prepare(const std::string& query) {
  auto kept = std::find_if(_statements.begin(), _statements.end(),
                           [&](const auto& entry) { return entry.first == query; });
  if (kept != _statements.end()) {
    std::rotate(kept, kept + 1, _statements.end());
  } else {
    auto statement = std::make_unique<SQLite::Statement>(*_database, query);
    if (_statements.size() >= KeptStatements) {
      _statements.erase(_statements.begin());
    }
    _statements.emplace_back(query, std::move(statement));
  }
  SQLite::Statement& statement = *_statements.back().second;
  statement.tryReset();
  return statement;
}

} // namespace ozz
