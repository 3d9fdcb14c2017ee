#pragma once

#include "base/Log.h"

#include <string>
#include <vector>

namespace enginetest {

// The lines of one level that the log writes while this lives, in order: a test keeps
// one open around what it provokes to check, say, that bad input was told as a
// warning. Where several are open the latest of that level gets the line. The line
// still reaches the sink as it would.
class LogLines {
public:
  explicit LogLines(eng::Log::Level level);
  ~LogLines();
  LogLines(const LogLines&) = delete;
  LogLines& operator=(const LogLines&) = delete;

  std::vector<std::string> lines() const;

  // Hands the line to the latest open LogLines of its level; false when none is open.
  // The shared test main's watcher calls it for every line.
  static bool record(eng::Log::Level level, const std::string& line);

private:
  eng::Log::Level _level;
};

} // namespace enginetest
