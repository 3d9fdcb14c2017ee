#pragma once

#include "LogLines.h"

namespace enginetest {

// Every test binary fails the running test at an error line of the log (a slip of
// the game itself) unless the test expects it: a test that provokes one on purpose
// keeps an ExpectedErrorLines alive around it and may check what was written.
class ExpectedErrorLines : public LogLines {
public:
  ExpectedErrorLines() : LogLines(eng::Log::Level::Error) {}

  // Installs the check and the captures of every level; the shared test main calls
  // it once.
  static void watchTheLog();
};

} // namespace enginetest
