#pragma once

#include <functional>
#include <string>

namespace eng {

// The platform log. Lines are plain texts, qualified by the class or module that
// writes them ("LevelScene levelData is null"). Tests capture lines through a sink.
class Log {
public:
  using Sink = std::function<void(const std::string& line)>;

  static void print(const char* format, ...) __attribute__((format(printf, 1, 2)));
  static void write(const std::string& line);

  // Replaces where lines go (stderr by default); an empty sink restores stderr.
  static void setSink(Sink sink);
};

} // namespace eng
