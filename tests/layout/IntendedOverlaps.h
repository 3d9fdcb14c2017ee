#pragma once

#include "layout/LayoutAudit.h"

#include <vector>

namespace ozz::test {

// Labels and buttons of one dialog that are drawn over each other on purpose.
inline std::vector<IntendedOverlap> intendedOverlaps() {
  return {};
}

} // namespace ozz::test
