#include "tmx/TMXPropertyValue.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace eng {

int TMXPropertyValue::asInt() const {
  return static_cast<int>(std::strtol(_text.c_str(), nullptr, 10));
}

float TMXPropertyValue::asFloat() const {
  return std::strtof(_text.c_str(), nullptr);
}

bool TMXPropertyValue::asBool() const {
  std::string lower = _text;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (lower == "true") {
    return true;
  }
  return std::strtod(_text.c_str(), nullptr) != 0.0;
}

} // namespace eng
