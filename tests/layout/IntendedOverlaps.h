#pragma once

#include "layout/LayoutAudit.h"

#include <vector>

namespace ozz::test {

// Labels and buttons of one dialog that are drawn over each other on purpose.
inline std::vector<IntendedOverlap> intendedOverlaps() {
  return {
      {"DiamondIAPItemView", "Menu#19[1]/BouncingMenuItem[0]", "Label[2]",
       "a gem pack's price is printed on its button"},
      {"ExchangeItemView", "Menu#19[1]/BouncingMenuItem[0]", "Label[3]",
       "what an exchange costs is printed on its button"},
      {"SaveMeDialogView", "Menu#19[3]/BouncingMenuItem[0]", "Label[4]",
       "the second chance's price in gems is printed on its button"},
  };
}

} // namespace ozz::test
