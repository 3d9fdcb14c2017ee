#pragma once

#include "platform/WindowSettings.h"

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

namespace eng {

// The game's window on a desktop: a resizable, high-DPI window with its renderer,
// full screen on F11 or Alt+Enter, and its place, size and full screen remembered
// from one run to the next. Frames are drawn at the renderer's real output size,
// which on a high-DPI display is larger than the window's size in points.
class DesktopWindow {
public:
  struct Options {
    std::string title;
    int width = 0;
    int height = 0;
    // The size above was asked for (on the command line) and wins over the saved
    // one; otherwise it is the first window's only.
    bool sizeAskedFor = false;
    // An SDL render driver ("software", "opengl", ...); empty for the best one.
    std::string renderer;
    // Where the window's settings live; empty keeps them for this run only.
    std::string settingsPath;
  };

  // What an event changed for whoever draws into the window. None: the event is
  // not the window's; Taken: it is, and nothing else follows from it.
  enum class Change { None, Taken, Resized, FocusLost, FocusGained };

  // nullptr, with a log line, when no window or renderer can be made.
  static std::unique_ptr<DesktopWindow> open(const Options& options);
  // Saves the settings and closes the window.
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  SDL_Window* getSdlWindow() const { return _window; }
  SDL_Renderer* getSdlRenderer() const { return _renderer; }
  void getOutputSize(int& width, int& height) const;

  bool isFullscreen() const { return _settings.fullscreen; }
  void setFullscreen(bool on);

  // Window events, and the full-screen keys; Change::None for anything else, which
  // is left to the caller.
  Change handleEvent(const SDL_Event& event);
  // What an event means to a frame with no window of its own (headless).
  static Change changeOf(const SDL_Event& event);
  // F11 and Alt+Enter.
  static bool isFullscreenKey(const SDL_Keysym& key);

  // The driver to ask SDL for: -1 (SDL's choice) for an empty name, else the index
  // of the named driver among those given, or -2 when none has that name.
  static int driverIndex(const std::string& name, const std::vector<std::string>& drivers);
  // The size to open at: one asked for, else the one saved, else the default given.
  static void sizeToOpen(const Options& options, const WindowSettings& saved, int& width,
                         int& height);

private:
  DesktopWindow() = default;
  bool createRenderer(const std::string& name);
  void rememberPlacement();
  void saveSettings() const;

  SDL_Window* _window = nullptr;
  SDL_Renderer* _renderer = nullptr;
  std::string _settingsPath;
  WindowSettings _settings;
};

} // namespace eng
