#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace SQLite {
class Database;
class Exception;
class Statement;
} // namespace SQLite

namespace ozz {

// The session's one connection to the game's database file. Opening the file and
// reading its schema cost more than the few statements a screen runs, and only a
// connection that stays open lets a commit go to the write-ahead log without
// waiting on the disk, so the file is opened on first use and kept until the
// session ends, the file is set aside, or a test resets the game.
//
// The log is written with synchronous=NORMAL: a commit is in the log file (in the
// kernel's cache) when it returns, so a crash or a kill of the game, however it
// falls, leaves a database that opens with every committed row; the log is synced
// to the disk at each checkpoint. Only a power cut or a kernel crash can take back
// the last commits before a checkpoint, and even then the file stays whole (every
// log frame carries a checksum, a torn one is ignored). A file that cannot switch
// to the log keeps its rollback journal with full syncs.
class DatabaseConnection {
public:
  // Kept statements beyond this many are finalized, the least recently used first.
  static constexpr std::size_t KeptStatements = 16;

  // The connection to the file at path, opened (and the file created) when there is
  // none, when the open one is for another path, or when its file has since been
  // moved or deleted. Throws SQLite::Exception when the file cannot be opened; no
  // connection is kept then.
  static DatabaseConnection& open(const std::string& path);
  // Finalizes the kept statements and closes the file, which folds the log back
  // into it; the next open starts afresh.
  static void close();
  // Whether a connection is open (for tests).
  static bool isOpen();
  // Whether the error says the file is damaged (not merely busy or unreachable).
  static bool isDamage(const SQLite::Exception& error);

  ~DatabaseConnection();
  DatabaseConnection(const DatabaseConnection&) = delete;
  DatabaseConnection& operator=(const DatabaseConnection&) = delete;

  SQLite::Database& database() { return *_database; }
  // The prepared statement of the text, reset and ready to step; kept for the next
  // call with the same text. Throws SQLite::Exception when it does not compile.
  // The caller resets it when done, so that no read stays open between calls.
  SQLite::Statement& prepare(const std::string& query);

private:
  explicit DatabaseConnection(const std::string& path);
  bool holds(const std::string& path) const;
  bool hasMoved() const;

  std::string _path;
  std::unique_ptr<SQLite::Database> _database;
  // Most recently used last; destroyed before the database they were prepared on.
  std::vector<std::pair<std::string, std::unique_ptr<SQLite::Statement>>> _statements;
};

} // namespace ozz
