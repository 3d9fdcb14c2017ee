#pragma once

#include <map>
#include <memory>
#include <string>

namespace eng {

class TMXPropertyValue;
using TMXProperties = std::map<std::string, TMXPropertyValue>;

// A custom property of a map, tileset or tile. Tiled writes a type next to each
// value ("int", "bool", "float", "string", ...); the value converts on request so
// that a property typed as a string but holding digits still reads as a number.
// A property of a custom class holds its members, themselves properties.
class TMXPropertyValue {
public:
  enum class Type { String, Int, Float, Bool, Class };

  TMXPropertyValue() = default;
  TMXPropertyValue(Type type, std::string text) : _type(type), _text(std::move(text)) {}
  // A class-typed value; `className` is Tiled's "propertytype".
  TMXPropertyValue(std::string className, TMXProperties members);

  Type getType() const { return _type; }
  const std::string& asString() const { return _text; }
  // Leading digits as an integer; 0 when there are none (Tiled's own default).
  int asInt() const;
  float asFloat() const;
  // "true" (any case) or a non-zero number.
  bool asBool() const;
  // The members of a class-typed value; empty for any other.
  const TMXProperties& getMembers() const;

private:
  Type _type = Type::String;
  std::string _text;
  std::shared_ptr<const TMXProperties> _members;
};

} // namespace eng
