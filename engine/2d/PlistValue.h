#pragma once

#include <map>
#include <string>
#include <vector>

namespace eng {

// One value of a property list: a string, number, boolean, dictionary or array.
class PlistValue {
public:
  enum class Type { None, String, Integer, Real, Boolean, Dict, Array };

  Type type = Type::None;
  std::string text;
  double number = 0.0;
  bool boolean = false;
  std::map<std::string, PlistValue> dict;
  std::vector<PlistValue> array;

  bool isDict() const { return type == Type::Dict; }
  // The entry of a dictionary, or an empty value.
  const PlistValue& operator[](const std::string& key) const;
  bool has(const std::string& key) const { return dict.count(key) != 0; }
  // The fallback too for a number no int holds.
  int asInt(int fallback = 0) const;
  double asDouble(double fallback = 0.0) const;
  bool asBool(bool fallback = false) const;
  std::string asString() const;
};

} // namespace eng
