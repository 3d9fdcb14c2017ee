/*
 * Turns a window's remembered state into JSON text and back, letting in only values within fixed
 * bounds. Loading runs from file to text to a checked parse; saving runs the same way backwards.
 * Full screen, size and position are judged apart, so a bad size does not cost the saved position.
 * Width and height count only as a pair, and so do x and y.
 */
#include "platform/WindowSettings.h"

#include "base/Log.h"
#include "platform/FileUtils.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace eng {

namespace {
// Beyond any display made: a larger number is damage, not a window.
constexpr int MaxExtent = 16384;
constexpr int MinExtent = 64;

// A whole number from low to high; one beyond what a signed integer holds is read as
// unsigned, and would wrap to a small negative one as a long long.
bool isIntegerIn(const nlohmann::json& value, long long low, long long high) {
  // The parser stores every whole number without a minus sign as unsigned, so 1280 is judged here
  // and -200 below. The upper bound comes first, which makes the signed read after it exact.
  if (value.is_number_unsigned()) {
    return value.get<unsigned long long>() <= static_cast<unsigned long long>(high) &&
           value.get<long long>() >= low;
  }
  // A number with a fraction part, even 800.0, is no integer to the parser and is refused.
  return value.is_number_integer() && value.get<long long>() >= low &&
         value.get<long long>() <= high;
}

bool isExtent(const nlohmann::json& value) {
  return isIntegerIn(value, MinExtent, MaxExtent);
}

// Negative places are allowed because a display left of or above the main one has them.
bool isCoordinate(const nlohmann::json& value) {
  return isIntegerIn(value, -MaxExtent, MaxExtent);
}
} // namespace

WindowSettings WindowSettings::load(const std::string& path) {
  std::string text;
  if (!std::filesystem::exists(path)) {
    return {};
  }
  if (!FileUtils::readFile(path, text)) {
    Log::warning("WindowSettings cannot read \"%s\"; the window opens as it would the first time",
                 path.c_str());
    return {};
  }
  return fromText(text, path);
}

WindowSettings WindowSettings::fromText(const std::string& text, const std::string& path) {
  // With exceptions turned off, malformed text gives a discarded value, which fails the object
  // test below.
  nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  WindowSettings settings;
  if (!root.is_object()) {
    Log::warning(
        "WindowSettings: \"%s\" is not a settings object; the window opens as it would the "
        "first time",
        path.c_str());
    return settings;
  }
  if (auto it = root.find("fullscreen"); it != root.end()) {
    if (it->is_boolean()) {
      settings.fullscreen = it->get<bool>();
    } else {
      Log::warning("WindowSettings: \"fullscreen\" in \"%s\" is not true or false; windowed",
                   path.c_str());
    }
  }
  auto width = root.find("width");
  auto height = root.find("height");
  if (width != root.end() && height != root.end()) {
    // Both are checked before either is stored: 800 by 20 leaves the size at 0 by 0, not half
    // changed.
    if (isExtent(*width) && isExtent(*height)) {
      settings.width = width->get<int>();
      settings.height = height->get<int>();
    } else {
      Log::warning("WindowSettings: the size in \"%s\" is no window's; the default size is used",
                   path.c_str());
    }
  }
  auto x = root.find("x");
  auto y = root.find("y");
  if (x != root.end() && y != root.end()) {
    if (isCoordinate(*x) && isCoordinate(*y)) {
      settings.x = x->get<int>();
      settings.y = y->get<int>();
    } else {
      Log::warning("WindowSettings: the position in \"%s\" is off every display; centred",
                   path.c_str());
    }
  }
  return settings;
}

std::string WindowSettings::toText() const {
  nlohmann::json root = nlohmann::json::object();
  root["fullscreen"] = fullscreen;
  // Zero stands for no size yet; written out, it would fail isExtent at the next load and log a
  // warning.
  if (width > 0 && height > 0) {
    root["width"] = width;
    root["height"] = height;
  }
  if (x && y) {
    root["x"] = *x;
    root["y"] = *y;
  }
  return root.dump(2) + "\n";
}

bool WindowSettings::save(const std::string& path) const {
  if (!FileUtils::writeStringToFile(toText(), path)) {
    Log::warning("WindowSettings cannot write \"%s\"", path.c_str());
    return false;
  }
  return true;
}

} // namespace eng
