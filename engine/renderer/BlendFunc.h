#pragma once

#include <SDL.h>

namespace eng {

// How a node's pixels combine with what is already drawn.
struct BlendFunc {
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;

  constexpr bool operator==(const BlendFunc& o) const { return mode == o.mode; }
  constexpr bool operator!=(const BlendFunc& o) const { return mode != o.mode; }

  // Ordinary straight-alpha blending.
  static const BlendFunc ALPHA_NON_PREMULTIPLIED;
  // Adds the source, weighted by its alpha, onto the destination: glows and glints.
  static const BlendFunc ADDITIVE;
  // Copies the source, alpha included.
  static const BlendFunc DISABLE;
};

inline constexpr BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{SDL_BLENDMODE_BLEND};
inline constexpr BlendFunc BlendFunc::ADDITIVE{SDL_BLENDMODE_ADD};
inline constexpr BlendFunc BlendFunc::DISABLE{SDL_BLENDMODE_NONE};

} // namespace eng
