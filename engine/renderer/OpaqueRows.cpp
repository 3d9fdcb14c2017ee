/*
 * Scans a surface from top to bottom for its longest block of fully opaque rows, after settling
 * the formats that need no scan.
 */
#include "renderer/OpaqueRows.h"

#include <cstdint>

namespace eng {

OpaqueRows OpaqueRows::find(SDL_Surface* surface) {
  if (surface == nullptr) {
    return {};
  }
  Uint32 key = 0;
  // SDL returns 0 when a colour key is set; keyed pixels are see-through, whatever the format
  // says.
  if (SDL_GetColorKey(surface, &key) == 0) {
    return {};
  }
  if (!SDL_ISPIXELFORMAT_ALPHA(surface->format->format) &&
      !SDL_ISPIXELFORMAT_INDEXED(surface->format->format)) {
    return {0, surface->h};
  }
  if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
    return {};
  }
  const auto* pixels = static_cast<const std::uint8_t*>(surface->pixels);
  OpaqueRows best;
  int runStart = 0;
  // The loop goes one past the last row so that a run reaching the bottom is closed too. In 10
  // rows with only row 3 see-through, [0, 3) is found first and [4, 10) replaces it; of equal runs
  // the upper one stays.
  for (int y = 0; y <= surface->h; ++y) {
    bool opaque = y < surface->h;
    if (opaque) {
      const std::uint8_t* alpha = pixels + static_cast<std::ptrdiff_t>(y) * surface->pitch + 3;
      for (int x = 0; x < surface->w && opaque; ++x) {
        opaque = alpha[4 * x] == 255;
      }
    }
    if (!opaque) {
      if (y - runStart > best.last - best.first) {
        best = {runStart, y};
      }
      runStart = y + 1;
    }
  }
  return best;
}

} // namespace eng
