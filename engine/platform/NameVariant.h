#pragma once

#include <string>

namespace eng {

// The language form of asset names. With the suffix "_vn" set, the picture
// "dialogs/clear.png" is first looked for as "dialogs/clear_vn.png" and, when no such
// picture exists, as itself: only pictures with words in them carry such forms.
class NameVariant {
public:
  static void setSuffix(const std::string& suffix);
  static const std::string& getSuffix();
  // The name with the suffix before its extension; empty while no suffix is set.
  static std::string variantOf(const std::string& name);
};

} // namespace eng
