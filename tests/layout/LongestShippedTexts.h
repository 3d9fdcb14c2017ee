#pragma once

#include <string>

namespace ozz::test {

// The longest text of each language shipped for each data-driven slot, read from
// the shipped data: put into every cell of its slot, a long text anywhere is caught
// on the one screen the audit opens in that language.
struct LongestShippedTexts {
  struct InBoth {
    std::string english;
    std::string vietnamese;
  };
  InBoth catalogueDescription;
  InBoth levelShopDescription;

  static const LongestShippedTexts& get();
};

} // namespace ozz::test
