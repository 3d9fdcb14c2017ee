#pragma once

#include "base/Ref.h"
#include "base/RefVector.h"
#include "db/DataParser.h"

#include <string>

namespace ozz {

// The local database: one SQLite file in the writable directory, reached through
// the session's one connection (DatabaseConnection); each function runs its text
// and leaves no statement or transaction open; errors are caught and logged here
// and never reach the game.

// "<writable directory>/fennozzarddb".
std::string getDatabaseName();

// True when the statement ran and was committed, or, inside a DatabaseWriteGroup,
// ran in the group's transaction. Nothing is written while another copy of the
// game holds the writable directory.
bool executeNonQuery(const std::string& query);

// A database file SQLite finds damaged is renamed aside (never deleted, so it can
// be recovered by hand) and the next statement starts an empty one; a file that
// is only busy is left alone. Closes the session's connection first. True when the
// file is usable or absent.
bool setAsideDamagedDatabase();

// What a single-row read found. A failed read is not a missing row: callers must
// not create or overwrite anything on the strength of it.
enum class ReadStatus { Found, Missing, Failed };

// The object parsed from the first result row (autoreleased), or nothing; the
// status, when asked for, says whether nothing means "no row" or "read failed".
eng::Ref* executeGetOneRecord(const std::string& query, DataParser& parser,
                              ReadStatus* status = nullptr);

// Objects parsed from every row, in row order; rows the parser rejects are
// skipped. After an error the list holds what was read before it.
eng::RefVector<eng::Ref> executeGetMultiRecord(const std::string& query, DataParser& parser);
// Same, into the given list after emptying it; false after an error.
bool executeGetMultiRecord(const std::string& query, DataParser& parser,
                           eng::RefVector<eng::Ref>& records);

} // namespace ozz
