/*
 * Keeps shapes as a flat list of coloured corners that is turned into vertices again on every
 * draw. Shapes added later come later in the list, and so in the batch handed to the renderer.
 */
#pragma once

#include "2d/Node.h"
#include "renderer/BlendFunc.h"
#include "renderer/Color4B.h"
#include "renderer/Vertex.h"

#include <vector>

namespace eng {

// Flat-coloured shapes in the node's space: rectangles, lines, dots and convex
// polygons. Shapes stay until clear().
class DrawNode : public Node {
public:
  static DrawNode* create();

  void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4B& color);
  void drawRect(const Vec2& origin, const Vec2& destination, const Color4B& color,
                float thickness = 1.0f);
  void drawLine(const Vec2& from, const Vec2& to, const Color4B& color, float thickness = 1.0f);
  void drawDot(const Vec2& centre, float radius, const Color4B& color);
  // A convex polygon, filled.
  void drawSolidPoly(const std::vector<Vec2>& points, const Color4B& color);
  // Drops the shapes but leaves the vector's capacity, so a node redrawn often can refill it
  // cheaply.
  void clear() { _triangles.clear(); }
  void setBlendFunc(const BlendFunc& blend) { _blend = blend; }

  void draw(Renderer& renderer, const AffineTransform& transform) override;

private:
  template <typename T, typename... Args>
  friend T* createCounted(Args&&... args);
  DrawNode() = default;
  bool selfInit() { return true; }
  void triangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4B& color);

  struct Corner {
    Vec2 point;
    Color4B color;
  };
  // Each run of three corners is one triangle, so the size stays a multiple of three.
  std::vector<Corner> _triangles;
  // Output of the last draw, kept as a member only to reuse its storage.
  std::vector<Vertex> _scratch;
  BlendFunc _blend;
};

} // namespace eng
