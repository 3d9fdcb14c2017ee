#pragma once

#include "renderer/PixelRect.h"
#include "renderer/Vertex.h"

#include <SDL.h>

#include <cmath>
#include <cstddef>

namespace eng {

// The engine's vertices and pixel rectangles are SDL's, byte for byte: arrays of
// them go to the device as they are.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
static_assert(offsetof(Vertex, position) == offsetof(SDL_Vertex, position));
static_assert(offsetof(Vertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Vertex, texCoord) == offsetof(SDL_Vertex, tex_coord));

inline const SDL_Vertex* toSdlVertices(const Vertex* vertices) {
  return reinterpret_cast<const SDL_Vertex*>(vertices);
}

// A corner at NaN or infinity (a node scaled by nothing, a place divided by zero) has
// no whole pixel: the picture caches leave such a drawing to the device.
inline bool hasFinitePositions(const Vertex* vertices, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    if (!std::isfinite(vertices[i].position.x) || !std::isfinite(vertices[i].position.y)) {
      return false;
    }
  }
  return true;
}

// The size in pixels of what the renderer draws into now: its target, else its output.
// False when SDL cannot tell.
// The smallest upright rectangle holding a quad's four corners.
struct QuadBounds {
  float minX;
  float minY;
  float maxX;
  float maxY;
};

inline QuadBounds boundsOf(const Vertex corners[4]) {
  QuadBounds b{corners[0].position.x, corners[0].position.y, corners[0].position.x,
               corners[0].position.y};
  for (int i = 1; i < 4; ++i) {
    b.minX = std::fmin(b.minX, corners[i].position.x);
    b.maxX = std::fmax(b.maxX, corners[i].position.x);
    b.minY = std::fmin(b.minY, corners[i].position.y);
    b.maxY = std::fmax(b.maxY, corners[i].position.y);
  }
  return b;
}

inline bool drawingSize(SDL_Renderer* sdl, int* w, int* h) {
  if (SDL_Texture* target = SDL_GetRenderTarget(sdl)) {
    return SDL_QueryTexture(target, nullptr, nullptr, w, h) == 0;
  }
  return SDL_GetRendererOutputSize(sdl, w, h) == 0;
}

inline SDL_Rect toSdlRect(const PixelRect& r) {
  return SDL_Rect{r.x, r.y, r.w, r.h};
}

inline PixelRect fromSdlRect(const SDL_Rect& r) {
  return PixelRect{r.x, r.y, r.w, r.h};
}

} // namespace eng
