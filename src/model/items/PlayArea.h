#pragma once

#include "base/Size.h"
#include "base/Vec2.h"

namespace ozz {

// The visible part of the screen in level coordinates. Models read it instead of
// the display; whoever owns the display sets it once the window exists. Until
// then it is the design resolution at the origin.
class PlayArea {
public:
  static eng::Vec2 getVisibleOrigin();
  static eng::Size getVisibleSize();
  static void setVisibleArea(const eng::Vec2& origin, const eng::Size& size);
  // Items moving off screen are gone once they are this far beyond an edge.
  static constexpr float OffScreenMargin = 192.0f;
};

} // namespace ozz
