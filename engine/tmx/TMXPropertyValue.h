#pragma once

#include <map>
#include <string>

namespace eng {

// A custom property of a map, tileset or tile. Tiled writes a type next to each
// value ("int", "bool", "float", "string", ...); the value converts on request so
// that a property typed as a string but holding digits still reads as a number.
class TMXPropertyValue {
public:
  enum class Type { String, Int, Float, Bool };

  TMXPropertyValue() = default;
  TMXPropertyValue(Type type, std::string text) : _type(type), _text(std::move(text)) {}

  Type getType() const { return _type; }
  const std::string& asString() const { return _text; }
  // Leading digits as an integer; 0 when there are none (Tiled's own default).
  int asInt() const;
  float asFloat() const;
  // "true" (any case) or a non-zero number.
  bool asBool() const;

private:
  Type _type = Type::String;
  std::string _text;
};

using TMXProperties = std::map<std::string, TMXPropertyValue>;

} // namespace eng
