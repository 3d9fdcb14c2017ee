/*
 * Builds flat-coloured shapes as triangles and submits them as one untextured batch per draw.
 * Rectangles and lines become quads, dots become polygons, and all of them pass through the fan in
 * drawSolidPoly to triangle, which appends to _triangles in node space. Drawing leaves that list
 * untouched and rebuilds _scratch from it with the current transform and tint, so moving or fading
 * the node needs no new shapes.
 */
#include "2d/DrawNode.h"

#include "renderer/Renderer.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace eng {

DrawNode* DrawNode::create() {
  return createCounted<DrawNode>();
}

void DrawNode::triangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4B& color) {
  _triangles.push_back({a, color});
  _triangles.push_back({b, color});
  _triangles.push_back({c, color});
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4B& color) {
  drawSolidPoly({origin, {destination.x, origin.y}, destination, {origin.x, destination.y}}, color);
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4B& color,
                        float thickness) {
  Vec2 a = origin;
  Vec2 b(destination.x, origin.y);
  Vec2 c = destination;
  Vec2 d(origin.x, destination.y);
  drawLine(a, b, color, thickness);
  drawLine(b, c, color, thickness);
  drawLine(c, d, color, thickness);
  drawLine(d, a, color, thickness);
}

// The line is a quad widened by half the thickness on each side. From (0,0) to (10,0) with
// thickness 2, side is (0,1) and the corners are (0,-1), (10,-1), (10,1), (0,1).
void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4B& color, float thickness) {
  Vec2 along = (to - from).getNormalized();
  Vec2 side = Vec2(-along.y, along.x) * (thickness / 2.0f);
  drawSolidPoly({from - side, to - side, to + side, from + side}, color);
}

void DrawNode::drawDot(const Vec2& centre, float radius, const Color4B& color) {
  constexpr int segments = 24;
  std::vector<Vec2> points;
  // Stops one step short of the full turn, since the fan closes the outline itself; each step is
  // 15 degrees.
  for (int i = 0; i < segments; ++i) {
    float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / segments;
    points.push_back(centre + Vec2::forAngle(angle) * radius);
  }
  drawSolidPoly(points, color);
}

void DrawNode::drawSolidPoly(const std::vector<Vec2>& points, const Color4B& color) {
  // A fan around points[0]: n points give n - 2 triangles, so a quad gives 2 and fewer than three
  // points give none. Writing i + 1 < size() avoids an unsigned underflow on an empty vector.
  for (std::size_t i = 1; i + 1 < points.size(); ++i) {
    triangle(points[0], points[i], points[i + 1], color);
  }
}

void DrawNode::draw(Renderer& renderer, const AffineTransform& transform) {
  if (_triangles.empty()) {
    return;
  }
  _scratch.clear();
  for (const Corner& corner : _triangles) {
    Vec2 p = transform.apply(corner.point);
    // Channels multiply as fractions of 255, rounding down: 128 under an opacity of 128 gives
    // 16384 / 255 = 64.
    auto alpha = static_cast<std::uint8_t>(corner.color.a * _displayedOpacity / 255);
    _scratch.push_back(
        {{p.x, p.y},
         {static_cast<std::uint8_t>(corner.color.r * _displayedColor.r / 255),
          static_cast<std::uint8_t>(corner.color.g * _displayedColor.g / 255),
          static_cast<std::uint8_t>(corner.color.b * _displayedColor.b / 255), alpha},
         {0.0f, 0.0f}});
  }
  renderer.drawTriangles(nullptr, _blend, _scratch.data(), static_cast<int>(_scratch.size()));
}

} // namespace eng
