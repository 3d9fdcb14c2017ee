#pragma once

#include "platform/UserDefault.h"

#include <string>

namespace ozz::test {

// What the save writers store: a count with a payload derived from it, large
// enough that a save takes several writes, so a torn or mixed file shows.
struct SaveRecord {
  static std::string payloadOf(long count);
  static std::string text(const std::string& writer, long count);
  static void fill(eng::UserDefault& store, const std::string& writer, long count);
  // The count of a whole record, or -1 when the text is not one.
  static long check(const std::string& text);
};

} // namespace ozz::test
