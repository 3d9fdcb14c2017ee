#pragma once

#include "LogLines.h"

#include <string>

namespace enginetest {

// A reader's every line tells of bad input, so none may be mere information: kept
// alive around a test (a fixture member), it fails the test at its end for each
// information line that starts with the reader's name.
class OnlyWarningsFrom {
public:
  explicit OnlyWarningsFrom(std::string name);
  ~OnlyWarningsFrom();
  OnlyWarningsFrom(const OnlyWarningsFrom&) = delete;
  OnlyWarningsFrom& operator=(const OnlyWarningsFrom&) = delete;

private:
  std::string _name;
  LogLines _information{eng::Log::Level::Info};
};

} // namespace enginetest
