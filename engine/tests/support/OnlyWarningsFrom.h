#pragma once

#include "LogLines.h"

#include <string>
#include <vector>

namespace enginetest {

// A reader's every line tells of bad input, so none may be mere information: kept
// alive around a test (a fixture member), it fails the test at its end for each
// information line that starts with the reader's name, or with one of the names of
// the readers that work together.
class OnlyWarningsFrom {
public:
  explicit OnlyWarningsFrom(std::string name);
  explicit OnlyWarningsFrom(std::vector<std::string> names);
  ~OnlyWarningsFrom();
  OnlyWarningsFrom(const OnlyWarningsFrom&) = delete;
  OnlyWarningsFrom& operator=(const OnlyWarningsFrom&) = delete;

private:
  std::vector<std::string> _names;
  LogLines _information{eng::Log::Level::Info};
};

} // namespace enginetest
