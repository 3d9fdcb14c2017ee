#include "ExpectedErrorLines.h"

#include "base/Log.h"

#include <gtest/gtest.h>

#include <mutex>

namespace enginetest {

namespace {
// Lines may come from loader threads, so the expectations are shared under a lock.
std::mutex& expectationMutex() {
  static std::mutex m;
  return m;
}
std::vector<ExpectedErrorLines*>& expectations() {
  static std::vector<ExpectedErrorLines*> open;
  return open;
}
std::vector<std::pair<const ExpectedErrorLines*, std::string>>& recorded() {
  static std::vector<std::pair<const ExpectedErrorLines*, std::string>> lines;
  return lines;
}
} // namespace

ExpectedErrorLines::ExpectedErrorLines() {
  std::lock_guard<std::mutex> lock(expectationMutex());
  expectations().push_back(this);
}

ExpectedErrorLines::~ExpectedErrorLines() {
  std::lock_guard<std::mutex> lock(expectationMutex());
  std::erase(expectations(), this);
  std::erase_if(recorded(), [this](const auto& entry) { return entry.first == this; });
}

std::vector<std::string> ExpectedErrorLines::lines() const {
  std::lock_guard<std::mutex> lock(expectationMutex());
  std::vector<std::string> mine;
  for (const auto& [owner, line] : recorded()) {
    if (owner == this) {
      mine.push_back(line);
    }
  }
  return mine;
}

void ExpectedErrorLines::watchTheLog() {
  eng::Log::setWatcher([](eng::Log::Level level, const std::string& line) {
    if (level != eng::Log::Level::Error) {
      return;
    }
    {
      std::lock_guard<std::mutex> lock(expectationMutex());
      if (!expectations().empty()) {
        recorded().emplace_back(expectations().back(), line);
        return;
      }
    }
    ADD_FAILURE() << "unexpected error line in the log: " << line;
  });
}

} // namespace enginetest
