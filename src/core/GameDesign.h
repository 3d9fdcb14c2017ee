#pragma once

#include "base/DesignResolution.h"

namespace ozz {

// The game is laid out on 1280 x 768 points shown at full height. Narrower than
// its own 5:3 the home screen's buttons, placed from the middle, run off the
// right edge, and wider than 15:8 the home, map and shop backgrounds (1440 points
// wide) no longer cover the screen: outside that range a window shows the nearest
// shape between bars.
inline constexpr eng::DesignResolution GameDesign{1280.0f, 768.0f, 5.0f / 3.0f, 15.0f / 8.0f};

} // namespace ozz
