#pragma once

#include <string>
#include <vector>

namespace enginetest {

// Every test binary fails the running test at an error line of the log (a slip of
// the game itself) unless the test expects it: a test that provokes one on purpose
// keeps an ExpectedErrorLines alive around it and may check what was written.
class ExpectedErrorLines {
public:
  ExpectedErrorLines();
  ~ExpectedErrorLines();
  ExpectedErrorLines(const ExpectedErrorLines&) = delete;
  ExpectedErrorLines& operator=(const ExpectedErrorLines&) = delete;

  // The error lines written while this lived, in order.
  std::vector<std::string> lines() const;

  // Installs the check; the shared test main calls it once.
  static void watchTheLog();
};

} // namespace enginetest
