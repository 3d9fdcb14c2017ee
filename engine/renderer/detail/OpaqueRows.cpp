/*
 * Finds the longest run of fully opaque rows in a picture, from the surface's kind alone where
 * that settles it, otherwise by scanning alpha bytes. The Finder keeps its row count and current
 * run between calls, so a run can continue from one band into the next, as long as bands arrive in
 * order.
 */
#include "renderer/detail/OpaqueRows.h"

#include <SDL.h>

namespace eng {

OpaqueRows OpaqueRows::find(SDL_Surface* surface) {
  if (surface == nullptr) {
    return {};
  }
  Uint32 key = 0;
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
  Finder finder;
  finder.addRows(static_cast<const unsigned char*>(surface->pixels),
                 static_cast<std::size_t>(surface->pitch), surface->w, surface->h);
  return finder.getResult();
}

void OpaqueRows::Finder::addRows(const unsigned char* rgba, std::size_t pitch, int width,
                                 int rows) {
  for (int y = 0; y < rows; ++y, ++_row) {
    const unsigned char* alpha = rgba + static_cast<std::size_t>(y) * pitch + 3;
    bool opaque = true;
    for (int x = 0; x < width && opaque; ++x) {
      opaque = alpha[4 * x] == 255;
    }
    if (!opaque) {
      // Rows opaque, clear, opaque, opaque restart the run at 2, and [2, 4) replaces [0, 1); on a
      // tie the earlier run stays.
      _runStart = _row + 1;
    } else if (_row + 1 - _runStart > _bestLast - _bestFirst) {
      _bestFirst = _runStart;
      _bestLast = _row + 1;
    }
  }
}

OpaqueRows OpaqueRows::Finder::getResult() const {
  return {_bestFirst, _bestLast};
}

} // namespace eng
