/*
 * Turns a run of writes into one SQLite transaction. The outermost group is reachable through a
 * static pointer, and a group built while it lives only joins: its commit() reports whether the
 * outer one has failed so far. BEGIN waits for the first write, and the handle stored then lets
 * later steps check that they still face the same connection and transaction.
 */
#include "db/DatabaseWriteGroup.h"

#include "base/Log.h"
#include "db/DatabaseConnection.h"
#include "db/DatabaseQuery.h"

#include <SQLiteCpp/Database.h>

#include <sqlite3.h>

#include <stdexcept>
#include <utility>

namespace ozz {

namespace {

DatabaseWriteGroup*& outermost() {
  static DatabaseWriteGroup* group = nullptr;
  return group;
}

} // namespace

DatabaseWriteGroup::DatabaseWriteGroup(std::string what) : _what(std::move(what)) {
  if (outermost() != nullptr) {
    _joined = true;
    return;
  }
  outermost() = this;
}

DatabaseWriteGroup::~DatabaseWriteGroup() {
  if (_joined) {
    return;
  }
  if (!_done) {
    rollBack();
  }
  outermost() = nullptr;
}

DatabaseWriteGroup* DatabaseWriteGroup::current() {
  return outermost();
}

bool DatabaseWriteGroup::holdsTransaction(sqlite3* handle) const {
  // SQLite turns autocommit off at BEGIN and on again when the transaction ends, which some
  // errors, such as a full disk, bring about by themselves. A reopened file normally shows up as
  // another handle.
  return handle != nullptr && handle == _handle && sqlite3_get_autocommit(handle) == 0;
}

void DatabaseWriteGroup::enter(DatabaseConnection& connection) {
  sqlite3* handle = connection.database().getHandle();
  if (_handle == nullptr) {
    connection.database().exec("BEGIN");
    _handle = handle;
    return;
  }
  if (!holdsTransaction(handle)) {
    throw std::runtime_error("the transaction of the writes grouped as " + _what + " is gone");
  }
}

void DatabaseWriteGroup::rollBack() {
  if (_handle == nullptr) {
    return;
  }
  try {
    // If the file was moved, this opens a fresh connection; its handle does not match, and closing
    // the old one has already rolled the writes back.
    DatabaseConnection& connection = DatabaseConnection::open(getDatabaseName());
    if (holdsTransaction(connection.database().getHandle())) {
      connection.database().exec("ROLLBACK");
    }
  } catch (const std::exception& error) {
    // A connection that cannot roll back is closed, which rolls back all the same.
    eng::Log::warning("DatabaseWriteGroup %s: %s could not roll back (%s); closed", _what.c_str(),
                      getDatabaseName().c_str(), error.what());
    DatabaseConnection::close();
  }
  _handle = nullptr;
}

bool DatabaseWriteGroup::commit() {
  if (_joined) {
    return !current()->hasFailed();
  }
  _done = true;
  if (_failed) {
    rollBack();
    eng::Log::warning("DatabaseWriteGroup %s failed: %s keeps what it held before it",
                      _what.c_str(), getDatabaseName().c_str());
    return false;
  }
  if (_handle == nullptr) {
    return true;
  }
  try {
    DatabaseConnection& connection = DatabaseConnection::open(getDatabaseName());
    if (!holdsTransaction(connection.database().getHandle())) {
      throw std::runtime_error("its transaction is gone");
    }
    connection.database().exec("COMMIT");
    _handle = nullptr;
    return true;
  } catch (const std::exception& error) {
    // A COMMIT can fail, for instance on a busy file, and leave the transaction open, so it is
    // ended here.
    rollBack();
    eng::Log::warning("DatabaseWriteGroup %s could not be committed to %s (%s); the file keeps "
                      "what it held before it",
                      _what.c_str(), getDatabaseName().c_str(), error.what());
    return false;
  }
}

} // namespace ozz
