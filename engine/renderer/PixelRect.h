#pragma once

namespace eng {

// A rectangle of whole device pixels: a clip, a viewport.
struct PixelRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};

} // namespace eng
