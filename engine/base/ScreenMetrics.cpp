/*
 * Holds the design and the visible area as process-wide values. setFrameSize derives the visible
 * size through ViewportTransform, while setDesign and reset fall back to the design's own size.
 */
#include "base/ScreenMetrics.h"

#include "base/ViewportTransform.h"

#include <cmath>

namespace eng {

namespace {
DesignResolution design;
Vec2 visibleOrigin{0.0f, 0.0f};
Size visibleSize{0.0f, 0.0f};
} // namespace

void ScreenMetrics::setDesign(const DesignResolution& resolution) {
  design = resolution;
  // Must follow the assignment, as reset reads the new design. A frame size given earlier stops
  // counting until setFrameSize is called again.
  reset();
}

const DesignResolution& ScreenMetrics::getDesign() {
  return design;
}

Size ScreenMetrics::getDesignSize() {
  return {design.width, design.height};
}

Size ScreenMetrics::getVisibleSize() {
  return visibleSize;
}

Vec2 ScreenMetrics::getVisibleOrigin() {
  return visibleOrigin;
}

void ScreenMetrics::setFrameSize(float widthPixels, float heightPixels) {
  // The negated tests also catch NaN, for which every ordered comparison is false.
  if (!(widthPixels >= 1.0f) || !(heightPixels >= 1.0f)) {
    reset();
    return;
  }
  ViewportTransform fit(design, static_cast<int>(std::lround(widthPixels)),
                        static_cast<int>(std::lround(heightPixels)));
  setVisible({0.0f, 0.0f}, fit.getVisibleSize());
}

void ScreenMetrics::setVisible(const Vec2& origin, const Size& size) {
  visibleOrigin = origin;
  visibleSize = size;
}

void ScreenMetrics::reset() {
  setVisible({0.0f, 0.0f}, getDesignSize());
}

} // namespace eng
