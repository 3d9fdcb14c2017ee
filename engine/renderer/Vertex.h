#pragma once

#include <cstdint>

namespace eng {

// One corner of a drawn triangle in device pixels, laid out as the device takes it,
// so that the renderer hands whole arrays over without copying them.
struct Vertex {
  struct Point {
    float x;
    float y;
  };
  struct Color {
    std::uint8_t r;
    std::uint8_t g;
    std::uint8_t b;
    std::uint8_t a;
  };
  Point position;
  Color color;
  Point texCoord;
};

} // namespace eng
