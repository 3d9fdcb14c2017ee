#pragma once

#include <string>

namespace ozz::test {

// The longest text of either language shipped for each data-driven slot, read from
// the shipped data: put into every cell of its slot, a long text anywhere is caught
// on the one screen the audit opens.
struct LongestShippedTexts {
  std::string catalogueDescription;
  std::string levelShopDescription;

  static const LongestShippedTexts& get();
};

} // namespace ozz::test
