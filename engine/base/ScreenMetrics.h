#pragma once

#include "base/DesignResolution.h"
#include "base/Size.h"
#include "base/Vec2.h"

namespace eng {

// The visible part of the design resolution the game gives at start-up. The design
// height is always shown in full and the visible width follows the window's aspect
// ratio within the design's range, starting at x = 0: layouts place things from the
// visible origin and size, never from the design's numbers. The director updates it
// when the window changes; code that lays things out without a window (loaders,
// models, tests) reads the same values.
class ScreenMetrics {
public:
  // Also shows the design itself as the visible area until a frame size is given.
  static void setDesign(const DesignResolution& design);
  static const DesignResolution& getDesign();
  static Size getDesignSize();
  static Size getVisibleSize();
  static Vec2 getVisibleOrigin();

  // Fits the design to a window of the given pixel size.
  static void setFrameSize(float widthPixels, float heightPixels);
  static void setVisible(const Vec2& origin, const Size& size);
  // Back to the design resolution itself (origin 0, the design's size).
  static void reset();
};

} // namespace eng
