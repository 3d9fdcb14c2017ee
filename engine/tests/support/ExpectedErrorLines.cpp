/*
 * Fails the running test for an error line that no open capture takes; record runs first so that
 * captures of other levels get their lines too.
 */
#include "ExpectedErrorLines.h"

#include <gtest/gtest.h>

namespace enginetest {

void ExpectedErrorLines::watchTheLog() {
  eng::Log::setWatcher([](eng::Log::Level level, const std::string& line) {
    if (LogLines::record(level, line) || level != eng::Log::Level::Error) {
      return;
    }
    ADD_FAILURE() << "unexpected error line in the log: " << line;
  });
}

} // namespace enginetest
