#pragma once

#include <optional>
#include <string>

namespace eng {

// A desktop window's own settings, kept in a file of their own beside the game's
// store so that no stored key of the game is touched: full screen or not, and the
// windowed position and size to come back to.
struct WindowSettings {
  static constexpr const char* FileName = "DesktopWindow.json";

  bool fullscreen = false;
  // Unset until a window was placed; then the window opens centred.
  std::optional<int> x;
  std::optional<int> y;
  int width = 0;
  int height = 0;

  // Defaults for a missing file; a damaged one, or one with values no window could
  // have, is logged with its path and read as defaults too.
  static WindowSettings load(const std::string& path);
  bool save(const std::string& path) const;
  // Text that load reads back as these settings.
  std::string toText() const;
  static WindowSettings fromText(const std::string& text, const std::string& path);
};

} // namespace eng
