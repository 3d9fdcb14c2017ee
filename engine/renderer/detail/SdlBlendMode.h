#pragma once

#include "renderer/BlendFunc.h"

#include <SDL.h>

namespace eng {

// The device's name for a blend: only the renderer's own code talks to SDL.
constexpr SDL_BlendMode toSdlBlendMode(BlendFunc::Mode mode) {
  switch (mode) {
  case BlendFunc::Mode::Add:
    return SDL_BLENDMODE_ADD;
  case BlendFunc::Mode::None:
    return SDL_BLENDMODE_NONE;
  case BlendFunc::Mode::Blend:
    break;
  }
  return SDL_BLENDMODE_BLEND;
}

} // namespace eng
