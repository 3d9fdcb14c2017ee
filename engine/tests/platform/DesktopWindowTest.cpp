#include "platform/desktop/DesktopWindow.h"

#include "LogLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using eng::DesktopWindow;
using Change = eng::DesktopWindow::Change;

SDL_Event windowEvent(Uint8 which) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = which;
  return event;
}

SDL_Event keyEvent(Uint32 type, SDL_Keycode sym, Uint16 mod) {
  SDL_Event event{};
  event.type = type;
  event.key.keysym.sym = sym;
  event.key.keysym.mod = mod;
  return event;
}

// Focus goes with minimising (the game pauses either way), a resize and a move to
// another display both re-read the frame, and only the full-screen keys are kept
// from the game: plain Enter still reaches it.
TEST(DesktopWindow, TellsWhatEachEventChanges) {
  struct Case {
    const char* name;
    SDL_Event event;
    Change change;
  } cases[] = {
      {"size", windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), Change::Resized},
      {"display", windowEvent(SDL_WINDOWEVENT_DISPLAY_CHANGED), Change::Resized},
      {"focus lost", windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), Change::FocusLost},
      {"minimised", windowEvent(SDL_WINDOWEVENT_MINIMIZED), Change::FocusLost},
      {"focus gained", windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), Change::FocusGained},
      {"restored", windowEvent(SDL_WINDOWEVENT_RESTORED), Change::FocusGained},
      {"moved", windowEvent(SDL_WINDOWEVENT_MOVED), Change::Taken},
      {"F11", keyEvent(SDL_KEYDOWN, SDLK_F11, KMOD_NONE), Change::Taken},
      {"F11 up", keyEvent(SDL_KEYUP, SDLK_F11, KMOD_NONE), Change::Taken},
      {"Alt+Enter", keyEvent(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT), Change::Taken},
      {"Alt+keypad Enter", keyEvent(SDL_KEYDOWN, SDLK_KP_ENTER, KMOD_RALT), Change::Taken},
      {"Enter", keyEvent(SDL_KEYDOWN, SDLK_RETURN, KMOD_NONE), Change::None},
      {"Ctrl+Enter", keyEvent(SDL_KEYDOWN, SDLK_RETURN, KMOD_LCTRL), Change::None},
      {"Escape", keyEvent(SDL_KEYDOWN, SDLK_ESCAPE, KMOD_NONE), Change::None},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DesktopWindow::changeOf(c.event), c.change) << c.name;
  }
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  EXPECT_EQ(DesktopWindow::changeOf(click), Change::None);
}

TEST(DesktopWindow, FindsTheRendererAskedForByName) {
  const std::vector<std::string> drivers = {"opengl", "opengles2", "software"};
  struct Case {
    const char* name;
    int index;
  } cases[] = {{"", -1}, {"opengl", 0}, {"software", 2}, {"vulkan", -2}, {"OpenGL", -2}};
  for (const Case& c : cases) {
    EXPECT_EQ(DesktopWindow::driverIndex(c.name, drivers), c.index) << c.name;
  }
}

// A size asked for on the command line wins; without one the window comes back
// at the size it last had, and the first window ever opens at the default.
TEST(DesktopWindow, OpensAtTheSizeAskedForElseTheSavedOne) {
  struct Case {
    const char* name;
    bool asked;
    int savedWidth;
    int savedHeight;
    int width;
    int height;
  } cases[] = {
      {"asked over saved", true, 900, 600, 1600, 960},
      {"saved over the default", false, 900, 600, 900, 600},
      {"nothing saved", false, 0, 0, 1600, 960},
      {"asked, nothing saved", true, 0, 0, 1600, 960},
  };
  for (const Case& c : cases) {
    DesktopWindow::Options options;
    options.width = 1600;
    options.height = 960;
    options.sizeAskedFor = c.asked;
    eng::WindowSettings saved;
    saved.width = c.savedWidth;
    saved.height = c.savedHeight;
    int width = 0;
    int height = 0;
    DesktopWindow::sizeToOpen(options, saved, width, height);
    EXPECT_EQ(width, c.width) << c.name;
    EXPECT_EQ(height, c.height) << c.name;
  }
}

// A renderer asked for that the build lacks is the player's bad input: a warning
// that names it, and the window still opens with the best one there is.
TEST(DesktopWindow, ARendererThatIsNotThereIsAWarningAndTheWindowStillOpens) {
  struct Case {
    const char* renderer;
    bool warned;
  } cases[] = {{"software", false}, {"vulkan-of-another-build", true}};
  for (const Case& c : cases) {
    enginetest::LogLines information(eng::Log::Level::Info);
    enginetest::LogLines warnings(eng::Log::Level::Warning);
    DesktopWindow::Options options;
    options.title = "DesktopWindowTest";
    options.width = 320;
    options.height = 192;
    options.sizeAskedFor = true;
    options.renderer = c.renderer;
    std::unique_ptr<DesktopWindow> window = DesktopWindow::open(options);
    ASSERT_NE(window, nullptr) << c.renderer;
    EXPECT_NE(window->getSdlRenderer(), nullptr) << c.renderer;
    bool warned = false;
    for (const std::string& line : warnings.lines()) {
      warned =
          warned ||
          line.rfind("DesktopWindow has no renderer \"" + std::string(c.renderer) + "\"", 0) == 0;
    }
    EXPECT_EQ(warned, c.warned) << c.renderer;
    for (const std::string& line : information.lines()) {
      EXPECT_NE(line.rfind("DesktopWindow has no renderer", 0), 0u)
          << "told as mere information: " << line;
    }
  }
}

} // namespace
