#pragma once

#include "base/DesignResolution.h"
#include "base/Size.h"
#include "base/Vec2.h"

namespace eng {

// Where the design is drawn in a frame of pixels and how a point moves between
// the two: design units have y up from the visible area's bottom left, frame
// pixels y down from the frame's top left. Drawing, mouse and touch all go through
// one transform so a tap lands where its button is drawn at every size and aspect.
class ViewportTransform {
public:
  struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect&) const = default;
  };

  ViewportTransform() = default;
  ViewportTransform(const DesignResolution& design, int frameWidth, int frameHeight);

  Size getVisibleSize() const { return _visible; }
  float getPixelsPerUnit() const { return _scale; }
  // The part of the frame the design covers; the rest of the frame is bars.
  const PixelRect& getViewport() const { return _viewport; }
  bool hasBars() const;

  Vec2 toDesign(const Vec2& framePixel) const;
  Vec2 toFrame(const Vec2& design) const;

private:
  int _frameWidth = 1;
  int _frameHeight = 1;
  Size _visible{1.0f, 1.0f};
  float _scale = 1.0f;
  PixelRect _viewport{0, 0, 1, 1};
};

} // namespace eng
