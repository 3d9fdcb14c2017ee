#pragma once

#include <cstdint>

namespace eng {

// How a node's pixels combine with what is already drawn.
struct BlendFunc {
  enum class Mode : std::uint8_t { Blend, Add, None };
  Mode mode = Mode::Blend;

  constexpr bool operator==(const BlendFunc& o) const { return mode == o.mode; }
  constexpr bool operator!=(const BlendFunc& o) const { return mode != o.mode; }

  // Ordinary straight-alpha blending.
  static const BlendFunc ALPHA_NON_PREMULTIPLIED;
  // Adds the source, weighted by its alpha, onto the destination: glows and glints.
  static const BlendFunc ADDITIVE;
  // Copies the source, alpha included.
  static const BlendFunc DISABLE;
};

inline constexpr BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{BlendFunc::Mode::Blend};
inline constexpr BlendFunc BlendFunc::ADDITIVE{BlendFunc::Mode::Add};
inline constexpr BlendFunc BlendFunc::DISABLE{BlendFunc::Mode::None};

} // namespace eng
