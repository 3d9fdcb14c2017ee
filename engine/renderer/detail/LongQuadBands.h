#pragma once

#include "renderer/PixelRect.h"
#include "renderer/Vertex.h"

#include <vector>

namespace eng {

// SDL's software renderer fills a triangle by testing every pixel of its bounding
// rectangle against its edges, so a long thin quad turned across the screen (a
// miner's wire at 40 degrees) walks hundreds of times the pixels it covers. Drawn
// whole under a row of clip rectangles that follow it along its long side, each pass
// walks only its own band: the same corners, so the same edge tests and texels, and the
// bands tile the quad's run without overlap, so every pixel is filled once, as before.
class LongQuadBands {
public:
  // A band's run along the quad's long side, in pixels; the bands' extra walk across it
  // grows with their length, and each costs the device one call more.
  static constexpr int BandLength = 32;

  // Pixel-space corners: bottom-left, bottom-right, top-left, top-right, drawn into
  // an output of width x height. True, with the bands in device pixels, when the
  // rectangle the quad walks is so much larger than the quad that bands pay.
  static bool split(const Vertex corners[4], int width, int height, std::vector<PixelRect>& bands);
};

} // namespace eng
