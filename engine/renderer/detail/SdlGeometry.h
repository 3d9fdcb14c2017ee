#pragma once

#include "renderer/PixelRect.h"
#include "renderer/Vertex.h"

#include <SDL.h>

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

inline SDL_Rect toSdlRect(const PixelRect& r) {
  return SDL_Rect{r.x, r.y, r.w, r.h};
}

inline PixelRect fromSdlRect(const SDL_Rect& r) {
  return PixelRect{r.x, r.y, r.w, r.h};
}

} // namespace eng
