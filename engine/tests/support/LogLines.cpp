/*
 * Hands log lines to the open captures by way of two shared lists: the captures in order of
 * creation, and the recorded lines, each paired with its owner. A capture joins the first list
 * when built and leaves both when destroyed; one mutex guards both.
 */
#include "LogLines.h"

#include <algorithm>
#include <mutex>

namespace enginetest {

namespace {
// Lines may come from loader threads, so the open captures are shared under a lock.
std::mutex& captureMutex() {
  static std::mutex m;
  return m;
}
std::vector<LogLines*>& open() {
  static std::vector<LogLines*> captures;
  return captures;
}
std::vector<std::pair<const LogLines*, std::string>>& recorded() {
  static std::vector<std::pair<const LogLines*, std::string>> lines;
  return lines;
}
} // namespace

LogLines::LogLines(eng::Log::Level level) : _level(level) {
  std::lock_guard<std::mutex> lock(captureMutex());
  open().push_back(this);
}

LogLines::~LogLines() {
  std::lock_guard<std::mutex> lock(captureMutex());
  // Both lists hold the bare address, so both must drop it here: a later capture at the same
  // address would otherwise inherit these lines.
  std::erase(open(), this);
  std::erase_if(recorded(), [this](const auto& entry) { return entry.first == this; });
}

std::vector<std::string> LogLines::lines() const {
  std::lock_guard<std::mutex> lock(captureMutex());
  std::vector<std::string> mine;
  for (const auto& [owner, line] : recorded()) {
    if (owner == this) {
      mine.push_back(line);
    }
  }
  return mine;
}

bool LogLines::record(eng::Log::Level level, const std::string& line) {
  std::lock_guard<std::mutex> lock(captureMutex());
  // Searching from the back finds the newest capture, so an inner one hides an outer one of its
  // level.
  auto latest = std::find_if(open().rbegin(), open().rend(),
                             [level](const LogLines* capture) { return capture->_level == level; });
  if (latest == open().rend()) {
    return false;
  }
  recorded().emplace_back(*latest, line);
  return true;
}

} // namespace enginetest
