/*
 * Fits a design of fixed height to a pixel frame: picks an aspect within the design's limits,
 * derives the visible design area and centres a viewport for it in the frame. The conversions
 * between frame pixels and design units then use that scale and viewport, and undo each other
 * apart from rounding.
 */
#include "base/ViewportTransform.h"

#include <algorithm>
#include <cmath>

namespace eng {

ViewportTransform::ViewportTransform(const DesignResolution& design, int frameWidth,
                                     int frameHeight)
    : _frameWidth(std::max(1, frameWidth)), _frameHeight(std::max(1, frameHeight)) {
  auto fw = static_cast<float>(_frameWidth);
  auto fh = static_cast<float>(_frameHeight);
  _viewport = {0, 0, _frameWidth, _frameHeight};
  // Without a design height the visible area is the frame itself, and the aspect limits are
  // ignored.
  if (!(design.height > 0.0f)) {
    _visible = Size(fw, fh);
    return;
  }
  float aspect = fw / fh;
  float shown = aspect;
  if (design.maxAspect > 0.0f) {
    shown = std::min(shown, design.maxAspect);
  }
  // Applied last, so minAspect wins if the two limits contradict each other.
  if (design.minAspect > 0.0f) {
    shown = std::max(shown, design.minAspect);
  }
  _visible = Size(design.height * shown, design.height);
  if (shown < aspect) {
    // Wider than the design allows: full height, bars left and right.
    _scale = fh / design.height;
    // With height 640, maxAspect 2 and a 2400 x 1000 frame, the visible width is 1280, the scale
    // 1.5625 and the viewport 2000 wide, starting at x = 200.
    int width = std::clamp(static_cast<int>(std::lround(_visible.width * _scale)), 1, _frameWidth);
    _viewport = {(_frameWidth - width) / 2, 0, width, _frameHeight};
  } else if (shown > aspect) {
    // Narrower: full width, bars above and below.
    _scale = fw / _visible.width;
    // The clamp keeps the rounded height from vanishing or outgrowing the frame.
    int height =
        std::clamp(static_cast<int>(std::lround(_visible.height * _scale)), 1, _frameHeight);
    _viewport = {0, (_frameHeight - height) / 2, _frameWidth, height};
  } else {
    _scale = fh / design.height;
  }
}

bool ViewportTransform::hasBars() const {
  return _viewport.width != _frameWidth || _viewport.height != _frameHeight;
}

// Frame y grows downward and design y upward, so the bar's offset is taken off first and the
// scaled result is subtracted from the visible height.
Vec2 ViewportTransform::toDesign(const Vec2& framePixel) const {
  return {(framePixel.x - static_cast<float>(_viewport.x)) / _scale,
          _visible.height - (framePixel.y - static_cast<float>(_viewport.y)) / _scale};
}

Vec2 ViewportTransform::toFrame(const Vec2& design) const {
  return {design.x * _scale + static_cast<float>(_viewport.x),
          (_visible.height - design.y) * _scale + static_cast<float>(_viewport.y)};
}

} // namespace eng
