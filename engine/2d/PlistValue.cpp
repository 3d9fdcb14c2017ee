/*
 * Looks up and converts property-list values without failing: a missing key gives an empty value,
 * and a type that does not convert gives the caller's fallback or an empty string.
 */
#include "2d/PlistValue.h"

#include <cstdlib>

namespace eng {

const PlistValue& PlistValue::operator[](const std::string& key) const {
  // One shared empty value answers every miss, so the reference stays valid and a chained lookup
  // on it misses too.
  static const PlistValue none;
  auto it = dict.find(key);
  return it == dict.end() ? none : it->second;
}

double PlistValue::asDouble(double fallback) const {
  switch (type) {
  case Type::Integer:
  case Type::Real:
    return number;
  case Type::Boolean:
    return boolean ? 1.0 : 0.0;
  case Type::String: {
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // strtod leaves end at the start when it reads no number; text behind a number is ignored, so
    // "12px" gives 12.
    return end == text.c_str() ? fallback : v;
  }
  default:
    return fallback;
  }
}

int PlistValue::asInt(int fallback) const {
  double value = asDouble(fallback);
  // Written as a negation so that NaN fails it too; 2147483647.9 passes and truncates to
  // 2147483647.
  if (!(value > -2147483649.0 && value < 2147483648.0)) {
    return fallback;
  }
  return static_cast<int>(value);
}

bool PlistValue::asBool(bool fallback) const {
  switch (type) {
  case Type::Boolean:
    return boolean;
  case Type::Integer:
  case Type::Real:
    return number != 0.0;
  case Type::String:
    return text == "true" || text == "1" || text == "YES";
  default:
    return fallback;
  }
}

std::string PlistValue::asString() const {
  switch (type) {
  case Type::String:
    return text;
  case Type::Integer:
    return std::to_string(static_cast<long long>(number));
  case Type::Real:
    return std::to_string(number);
  case Type::Boolean:
    return boolean ? "true" : "false";
  default:
    return {};
  }
}

} // namespace eng
