/*
 * Opens the game's window and renderer from the options and the saved settings, then keeps those
 * settings in step with what the user does. Events pass through handleEvent, which sorts them with
 * changeOf, toggles full screen and records new placements, and tells the caller what to react to.
 * The settings in memory are the shared state: they are written when full screen changes and when
 * the window is destroyed. Opening can fail at several steps, and the destructor copes with a
 * half-built window.
 */
#include "platform/desktop/DesktopWindow.h"

#include "base/Log.h"
#include "platform/FileUtils.h"

#include <algorithm>

namespace eng {

namespace {
constexpr Uint32 AcceleratedFlags =
    SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE;

std::vector<std::string> renderDrivers() {
  std::vector<std::string> names;
  int count = SDL_GetNumRenderDrivers();
  for (int i = 0; i < count; ++i) {
    SDL_RendererInfo info;
    // A driver that cannot be described still takes a slot with an empty name, because a position
    // in this list is later handed to SDL as the driver's index.
    names.emplace_back(SDL_GetRenderDriverInfo(i, &info) == 0 ? info.name : "");
  }
  return names;
}

std::string joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) {
    text += (text.empty() ? "" : ", ") + name;
  }
  return text;
}

// A remembered place is used only while some display still shows the window's middle.
bool isOnSomeDisplay(int x, int y, int width, int height) {
  // A window 1280 wide saved at x 1920 has its middle at 2560; once the second display is gone, a
  // lone one 1920 wide does not contain it and the window opens centred.
  SDL_Point middle{x + width / 2, y + height / 2};
  int displays = SDL_GetNumVideoDisplays();
  for (int i = 0; i < displays; ++i) {
    SDL_Rect bounds;
    if (SDL_GetDisplayUsableBounds(i, &bounds) == 0 && SDL_PointInRect(&middle, &bounds)) {
      return true;
    }
  }
  return false;
}
} // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::open(const Options& options) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::warning("DesktopWindow cannot start video: %s", SDL_GetError());
    return nullptr;
  }
  // The constructor is private, so std::make_unique could not call it.
  std::unique_ptr<DesktopWindow> window(new DesktopWindow());
  window->_settingsPath = options.settingsPath;
  if (!options.settingsPath.empty()) {
    window->_settings = WindowSettings::load(options.settingsPath);
  }
  WindowSettings& settings = window->_settings;
  int width = 0;
  int height = 0;
  // The size is settled before the position, since the display test needs the middle of the window
  // as it will open.
  sizeToOpen(options, settings, width, height);
  int x = SDL_WINDOWPOS_CENTERED;
  int y = SDL_WINDOWPOS_CENTERED;
  if (settings.x && settings.y && isOnSomeDisplay(*settings.x, *settings.y, width, height)) {
    x = *settings.x;
    y = *settings.y;
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.fullscreen) {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  }
  window->_window = SDL_CreateWindow(options.title.c_str(), x, y, width, height, flags);
  if (window->_window == nullptr) {
    Log::warning("DesktopWindow cannot open a window: %s", SDL_GetError());
    return nullptr;
  }
  // Returning here destroys the half-built object: its window is closed, and with no renderer made
  // nothing is saved over the old settings.
  if (!window->createRenderer(options.renderer)) {
    return nullptr;
  }
  // Records the place the system really gave, so a window that is never moved is remembered too.
  // In full screen this changes nothing and the loaded placement stays.
  window->rememberPlacement();
  return window;
}

DesktopWindow::~DesktopWindow() {
  saveSettings();
  // The renderer draws into the window, so it goes first.
  if (_renderer != nullptr) {
    SDL_DestroyRenderer(_renderer);
  }
  if (_window != nullptr) {
    SDL_DestroyWindow(_window);
  }
}

void DesktopWindow::sizeToOpen(const Options& options, const WindowSettings& saved, int& width,
                               int& height) {
  // With a default of 1280 by 720 and 800 by 600 saved, the window opens at 800 by 600 unless a
  // size was asked for. A saved 0 by 0 means none was stored.
  bool useSaved = !options.sizeAskedFor && saved.width > 0 && saved.height > 0;
  width = useSaved ? saved.width : options.width;
  height = useSaved ? saved.height : options.height;
}

int DesktopWindow::driverIndex(const std::string& name, const std::vector<std::string>& drivers) {
  if (name.empty()) {
    return -1;
  }
  auto it = std::find(drivers.begin(), drivers.end(), name);
  return it == drivers.end() ? -2 : static_cast<int>(it - drivers.begin());
}

bool DesktopWindow::createRenderer(const std::string& name) {
  std::vector<std::string> drivers = renderDrivers();
  int index = driverIndex(name, drivers);
  if (index == -2) {
    Log::warning("DesktopWindow has no renderer \"%s\" (this build has: %s); using the best one",
                 name.c_str(), joined(drivers).c_str());
    index = -1;
  }
  // The software driver does not fit the accelerated flags, so asking for it skips straight to the
  // software attempt below. The index test keeps -1 from being used as a position.
  bool software = index >= 0 && drivers[static_cast<std::size_t>(index)] == "software";
  if (!software) {
    _renderer = SDL_CreateRenderer(_window, index, AcceleratedFlags);
    if (_renderer == nullptr) {
      Log::warning("DesktopWindow has no accelerated renderer (%s); drawing in software",
                   SDL_GetError());
    }
  }
  if (_renderer == nullptr) {
    _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (_renderer == nullptr) {
    Log::warning("DesktopWindow cannot make a renderer: %s", SDL_GetError());
    return false;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(_renderer, &info) == 0) {
    Log::print("DesktopWindow draws with %s%s", info.name,
               (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 ? " and vsync" : "");
  }
  return true;
}

void DesktopWindow::getOutputSize(int& width, int& height) const {
  // The fallback is the size in points, which equals the output size except on a high-DPI display.
  if (SDL_GetRendererOutputSize(_renderer, &width, &height) != 0) {
    SDL_GetWindowSize(_window, &width, &height);
  }
}

void DesktopWindow::setFullscreen(bool on) {
  if (on == _settings.fullscreen) {
    return;
  }
  if (SDL_SetWindowFullscreen(_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::warning("DesktopWindow cannot %s full screen: %s", on ? "enter" : "leave", SDL_GetError());
    return;
  }
  // Changed only after SDL agreed, so a failed switch leaves isFullscreen telling the truth and
  // the next key press tries again.
  _settings.fullscreen = on;
  saveSettings();
}

bool DesktopWindow::isFullscreenKey(const SDL_Keysym& key) {
  bool enter = key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER;
  return key.sym == SDLK_F11 || (enter && (key.mod & KMOD_ALT) != 0);
}

DesktopWindow::Change DesktopWindow::changeOf(const SDL_Event& event) {
  if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) {
    // Both halves of the key are the window's: the game never sees this Enter.
    return isFullscreenKey(event.key.keysym) ? Change::Taken : Change::None;
  }
  if (event.type != SDL_WINDOWEVENT) {
    return Change::None;
  }
  switch (event.window.event) {
  case SDL_WINDOWEVENT_SIZE_CHANGED:
  // Another display may have another pixel density, so the output size can change while the size
  // in points stays.
  case SDL_WINDOWEVENT_DISPLAY_CHANGED:
    return Change::Resized;
  case SDL_WINDOWEVENT_FOCUS_LOST:
  case SDL_WINDOWEVENT_MINIMIZED:
    return Change::FocusLost;
  case SDL_WINDOWEVENT_FOCUS_GAINED:
  case SDL_WINDOWEVENT_RESTORED:
    return Change::FocusGained;
  default:
    return Change::Taken;
  }
}

DesktopWindow::Change DesktopWindow::handleEvent(const SDL_Event& event) {
  if (event.type == SDL_WINDOWEVENT && event.window.windowID != SDL_GetWindowID(_window)) {
    return Change::None;
  }
  Change change = changeOf(event);
  if (change == Change::None) {
    return change;
  }
  // Only the first press toggles. Repeats of a held key and its release are still reported as
  // taken, otherwise holding F11 would flicker between the modes.
  if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
    setFullscreen(!_settings.fullscreen);
  } else if (event.type == SDL_WINDOWEVENT &&
             (event.window.event == SDL_WINDOWEVENT_MOVED ||
              event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
    // This updates memory only; dragging a window sends many such events, too many to write the
    // file for each.
    rememberPlacement();
  }
  return change;
}

void DesktopWindow::rememberPlacement() {
  // Full screen covers the display; the window comes back to where it was before.
  Uint32 flags = SDL_GetWindowFlags(_window);
  // SDL's desktop full-screen flag includes the plain full-screen bit, so this mask catches it as
  // well.
  if ((flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) != 0) {
    return;
  }
  int x = 0;
  int y = 0;
  SDL_GetWindowPosition(_window, &x, &y);
  SDL_GetWindowSize(_window, &_settings.width, &_settings.height);
  _settings.x = x;
  _settings.y = y;
}

void DesktopWindow::saveSettings() const {
  // A window that never opened has nothing to remember.
  if (_renderer == nullptr || _settingsPath.empty() ||
      !FileUtils::getInstance()->isSavingAllowed()) {
    return;
  }
  _settings.save(_settingsPath);
}

} // namespace eng
