#pragma once

#include "base/Ref.h"

namespace SQLite {
class Statement;
}

namespace ozz {

// Turns the current result row of a statement into a counted object (autoreleased),
// or nothing.
class DataParser {
public:
  virtual ~DataParser() = default;
  virtual eng::Ref* parse(SQLite::Statement& statement) = 0;
};

} // namespace ozz
