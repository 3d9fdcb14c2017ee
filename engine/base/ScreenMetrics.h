#pragma once

#include "base/Size.h"
#include "base/Vec2.h"

namespace eng {

// The visible part of the design resolution. The design height is always shown in
// full and the visible width follows the window's aspect ratio, starting at x = 0:
// layouts place things from the visible origin and size, never from 1280. The director updates it
// when the window changes; code that lays things out without a window (loaders, models, tests)
// reads the same values.
class ScreenMetrics {
public:
  static constexpr float DesignWidth = 1280.0f;
  static constexpr float DesignHeight = 768.0f;

  static Size getDesignSize() { return {DesignWidth, DesignHeight}; }
  static Size getVisibleSize();
  static Vec2 getVisibleOrigin();

  // Fits the design height to a window of the given pixel size.
  static void setFrameSize(float widthPixels, float heightPixels);
  static void setVisible(const Vec2& origin, const Size& size);
  // Back to the design resolution itself (origin 0, 1280 x 768).
  static void reset();
};

} // namespace eng
