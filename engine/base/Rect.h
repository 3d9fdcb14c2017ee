/*
 * Stores a rectangle as origin and size and derives its edges on request, so the far edges are
 * sums and can carry float rounding. The tests and the union expect width and height not to be
 * negative.
 */
#pragma once

#include "base/Size.h"
#include "base/Vec2.h"

#include <algorithm>

namespace eng {

// Axis-aligned rectangle: origin is the lower-left corner.
struct Rect {
  Vec2 origin;
  Size size;

  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

  constexpr float getMinX() const { return origin.x; }
  constexpr float getMaxX() const { return origin.x + size.width; }
  constexpr float getMidX() const { return origin.x + size.width * 0.5f; }
  constexpr float getMinY() const { return origin.y; }
  constexpr float getMaxY() const { return origin.y + size.height; }
  constexpr float getMidY() const { return origin.y + size.height * 0.5f; }

  // Closed on every edge, as hit tests of touch targets want it.
  constexpr bool containsPoint(const Vec2& p) const {
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
  }
  // Two rectangles are apart only when one ends before the other starts. Touching edges count as
  // intersecting, so x ranges 0 to 10 and 10 to 20 meet.
  constexpr bool intersectsRect(const Rect& r) const {
    return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
             r.getMaxY() < getMinY());
  }
  // An empty rectangle still counts by its origin: joining (5, 5, 10, 10) with a default one gives
  // (0, 0, 15, 15).
  Rect unionWithRect(const Rect& r) const {
    float minX = std::min(getMinX(), r.getMinX());
    float minY = std::min(getMinY(), r.getMinY());
    float maxX = std::max(getMaxX(), r.getMaxX());
    float maxY = std::max(getMaxY(), r.getMaxY());
    return {minX, minY, maxX - minX, maxY - minY};
  }
  constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
};

} // namespace eng
