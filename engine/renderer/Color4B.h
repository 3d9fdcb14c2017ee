/*
 * A value type that puts an opacity beside the three colour channels, built either from four bytes
 * or from a Color3B and an alpha. The default is opaque white.
 */
#pragma once

#include "renderer/Color3B.h"

#include <cstdint>

namespace eng {

// A colour with opacity, 8 bits a channel (colour layers, clear colours).
struct Color4B {
  std::uint8_t r = 255;
  std::uint8_t g = 255;
  std::uint8_t b = 255;
  std::uint8_t a = 255;

  constexpr Color4B() = default;
  constexpr Color4B(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
      : r(red), g(green), b(blue), a(alpha) {}
  constexpr Color4B(const Color3B& c, std::uint8_t alpha) : r(c.r), g(c.g), b(c.b), a(alpha) {}
  constexpr bool operator==(const Color4B& o) const {
    return r == o.r && g == o.g && b == o.b && a == o.a;
  }

  static const Color4B WHITE;
  static const Color4B BLACK;
};

// Defined after the struct for the same reason as Color3B's constants: a constexpr member of its
// own type needs the complete type.
inline constexpr Color4B Color4B::WHITE{255, 255, 255, 255};
inline constexpr Color4B Color4B::BLACK{0, 0, 0, 255};

} // namespace eng
