#pragma once

#include <string>

struct sqlite3;

namespace ozz {

class DatabaseConnection;

// Writes that stand or fall together, such as every power-up a level gives back:
// while a group is open, executeNonQuery runs its statements in the group's one
// transaction instead of committing each. commit() keeps them all; a write that
// failed takes them all back at commit, so the file keeps what it held before
// the group, never half of it. A group left without commit writes nothing. A
// group opened inside another joins it, and only the outer one commits.
class DatabaseWriteGroup {
public:
  // what names the group in the log ("level end").
  explicit DatabaseWriteGroup(std::string what);
  ~DatabaseWriteGroup();
  DatabaseWriteGroup(const DatabaseWriteGroup&) = delete;
  DatabaseWriteGroup& operator=(const DatabaseWriteGroup&) = delete;

  // True when every write of the group is in the file (or there was none).
  bool commit();

  // The open group, or nothing.
  static DatabaseWriteGroup* current();

  // For executeNonQuery: makes sure the connection is in the group's transaction
  // (beginning it at the first write); throws when the group's transaction is gone,
  // as it is when the file was moved under it.
  void enter(DatabaseConnection& connection);
  void fail() { _failed = true; }
  bool hasFailed() const { return _failed; }

private:
  bool holdsTransaction(sqlite3* handle) const;
  void rollBack();

  std::string _what;
  bool _joined = false;
  bool _failed = false;
  bool _done = false;
  sqlite3* _handle = nullptr;
};

} // namespace ozz
