#pragma once

#include "2d/PlistValue.h"

#include <string>

namespace eng {

// Reads XML property lists (sprite sheets, animation lists).
class PropertyList {
public:
  // The root value; false (and a reason in error) when the text is not a plist.
  static bool parse(const std::string& xml, PlistValue& root, std::string& error);
  // Numbers of a "{{x,y},{w,h}}" or "{x,y}" string, in order.
  static std::vector<float> parseNumbers(const std::string& text);
};

} // namespace eng
