/*
 * Builds the variant of an asset name from one suffix shared by the whole process.
 */
#include "platform/NameVariant.h"

namespace eng {

namespace {
std::string& suffix() {
  static std::string value;
  return value;
}
} // namespace

void NameVariant::setSuffix(const std::string& value) {
  suffix() = value;
}

const std::string& NameVariant::getSuffix() {
  return suffix();
}

std::string NameVariant::variantOf(const std::string& name) {
  if (suffix().empty() || name.empty()) {
    return {};
  }
  std::size_t slash = name.find_last_of('/');
  std::size_t dot = name.find_last_of('.');
  // A dot before the last slash belongs to a folder: with "_vn", "v1.2/clear" becomes
  // "v1.2/clear_vn".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
    return name + suffix();
  }
  return name.substr(0, dot) + suffix() + name.substr(dot);
}

} // namespace eng
