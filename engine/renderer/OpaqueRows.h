#pragma once

#include <SDL.h>

namespace eng {

// The longest run of a picture's rows that are opaque right across, [first, last)
// from the top: blending them changes nothing, so they can be copied instead.
struct OpaqueRows {
  int first = 0;
  int last = 0;

  bool empty() const { return last <= first; }

  // Straight-alpha RGBA32 pictures are searched; pictures without alpha or colour
  // key are opaque throughout; any other kind has no run.
  static OpaqueRows find(SDL_Surface* surface);
};

} // namespace eng
