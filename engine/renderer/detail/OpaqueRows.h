#pragma once

#include "renderer/SdlHandles.h"

#include <cstddef>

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

  // Finds the run in RGBA rows (bytes in that order) given a band at a time, top
  // to bottom.
  class Finder {
  public:
    void addRows(const unsigned char* rgba, std::size_t pitch, int width, int rows);
    OpaqueRows getResult() const;

  private:
    int _bestFirst = 0;
    int _bestLast = 0;
    int _row = 0;
    int _runStart = 0;
  };
};

} // namespace eng
