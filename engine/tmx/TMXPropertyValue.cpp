/*
 * Keeps a property as text and converts it on each call, whatever its declared type; class members
 * sit in a shared, read-only map.
 */
#include "tmx/TMXPropertyValue.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace eng {

TMXPropertyValue::TMXPropertyValue(std::string className, TMXProperties members)
    : _type(Type::Class), _text(std::move(className)),
      _members(std::make_shared<const TMXProperties>(std::move(members))) {}

const TMXProperties& TMXPropertyValue::getMembers() const {
  static const TMXProperties none;
  return _members ? *_members : none;
}

int TMXPropertyValue::asInt() const {
  // Parsing stops at the first character that does not fit: "12px" gives 12, and text without a
  // leading number gives 0.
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
