#include "FuzzTargets.h"
#include "FuzzWorld.h"

#include "platform/WindowSettings.h"

#include <cstdlib>
#include <string>

namespace ozz::fuzz {

namespace {

bool same(const eng::WindowSettings& a, const eng::WindowSettings& b) {
  return a.fullscreen == b.fullscreen && a.x == b.x && a.y == b.y && a.width == b.width &&
         a.height == b.height;
}

} // namespace

// The desktop window's settings file when the game starts: what is read from it must
// be written back as a file that reads the same.
int fuzzWindowSettings(const std::uint8_t* data, std::size_t size) {
  FuzzWorld::get();
  const std::string path = "DesktopWindow.json";
  eng::WindowSettings settings =
      eng::WindowSettings::fromText(std::string(reinterpret_cast<const char*>(data), size), path);
  if (!same(eng::WindowSettings::fromText(settings.toText(), path), settings)) {
    std::abort();
  }
  return 0;
}

} // namespace ozz::fuzz
