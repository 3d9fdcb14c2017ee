/*
 * Formats printf-style calls into one string and passes it to Log::write, which shows it to the
 * watcher first and then to either the sink or stderr. The sink and the watcher are shared by the
 * process and guarded by one mutex, held only while they are copied or replaced.
 */
#include "base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace eng {

namespace {
std::mutex& sinkMutex() {
  static std::mutex m;
  return m;
}
Log::Sink& currentSink() {
  static Log::Sink sink;
  return sink;
}
Log::Watcher& currentWatcher() {
  static Log::Watcher watcher;
  return watcher;
}

void writeFormatted(Log::Level level, const char* format, va_list args) {
  va_list copy;
  // The measuring vsnprintf uses up its va_list, so it gets a copy and args stays fresh for the
  // second call.
  va_copy(copy, args);
  int needed = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string line;
  if (needed > 0) {
    // One extra byte holds the terminator: a 5-character line needs a buffer of 6.
    std::vector<char> buffer(static_cast<std::size_t>(needed) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    line.assign(buffer.data(), static_cast<std::size_t>(needed));
  }
  Log::write(line, level);
}

const char* stderrPrefix(Log::Level level) {
  switch (level) {
  case Log::Level::Warning:
    return "warning: ";
  case Log::Level::Error:
    return "error: ";
  case Log::Level::Info:
    break;
  }
  return "";
}
} // namespace

void Log::print(const char* format, ...) {
  va_list args;
  va_start(args, format);
  writeFormatted(Level::Info, format, args);
  va_end(args);
}

void Log::warning(const char* format, ...) {
  va_list args;
  va_start(args, format);
  writeFormatted(Level::Warning, format, args);
  va_end(args);
}

void Log::error(const char* format, ...) {
  va_list args;
  va_start(args, format);
  writeFormatted(Level::Error, format, args);
  va_end(args);
}

void Log::write(const std::string& line, Level level) {
  // The callbacks run on copies after the lock is released, so a sink may itself log or call
  // setSink without deadlocking on this mutex.
  Sink sink;
  Watcher watcher;
  {
    std::lock_guard<std::mutex> lock(sinkMutex());
    sink = currentSink();
    watcher = currentWatcher();
  }
  if (watcher) {
    watcher(level, line);
  }
  if (sink) {
    sink(line);
    return;
  }
  std::fprintf(stderr, "%s%s\n", stderrPrefix(level), line.c_str());
}

void Log::setSink(Sink sink) {
  std::lock_guard<std::mutex> lock(sinkMutex());
  currentSink() = std::move(sink);
}

void Log::setWatcher(Watcher watcher) {
  std::lock_guard<std::mutex> lock(sinkMutex());
  currentWatcher() = std::move(watcher);
}

} // namespace eng
