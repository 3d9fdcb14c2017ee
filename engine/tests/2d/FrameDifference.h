#pragma once

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

namespace enginetest {

// How far two captured frames of the same size are apart: the largest difference of
// any channel, and how many pixels differ at all.
struct FrameDifference {
  int largest = 0;
  long pixels = 0;
};

inline FrameDifference compareFrames(SDL_Surface* a, SDL_Surface* b) {
  FrameDifference d;
  const auto* pa = static_cast<const Uint8*>(a->pixels);
  const auto* pb = static_cast<const Uint8*>(b->pixels);
  for (int y = 0; y < a->h; ++y) {
    for (int x = 0; x < a->w; ++x) {
      int worst = 0;
      for (int c = 0; c < 4; ++c) {
        int ia = pa[y * a->pitch + x * 4 + c];
        int ib = pb[y * b->pitch + x * 4 + c];
        worst = std::max(worst, std::abs(ia - ib));
      }
      d.largest = std::max(d.largest, worst);
      d.pixels += worst > 0 ? 1 : 0;
    }
  }
  return d;
}

} // namespace enginetest
