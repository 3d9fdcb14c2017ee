#pragma once

#include <functional>
#include <string>

namespace eng {

// The platform log. Lines are plain texts, qualified by the class or module that
// writes them ("LevelScene levelData is null"). Tests capture lines through a sink.
//
// Three levels: print tells what happened; warning, that outside data (a file, a
// store, a device) was bad and safe defaults took its place; error, that the game
// itself is wrong (a programmer's slip a guard caught). On stderr a warning or an
// error line starts with its level; a sink and a watcher get the line as written.
class Log {
public:
  enum class Level { Info, Warning, Error };
  using Sink = std::function<void(const std::string& line)>;
  using Watcher = std::function<void(Level level, const std::string& line)>;

  static void print(const char* format, ...) __attribute__((format(printf, 1, 2)));
  static void warning(const char* format, ...) __attribute__((format(printf, 1, 2)));
  static void error(const char* format, ...) __attribute__((format(printf, 1, 2)));
  static void write(const std::string& line, Level level = Level::Info);

  // Replaces where lines go (stderr by default); an empty sink restores stderr.
  static void setSink(Sink sink);
  // Sees every line with its level, whatever the sink (the tests' check that no
  // error line goes unexpected); an empty watcher removes it.
  static void setWatcher(Watcher watcher);
};

} // namespace eng
