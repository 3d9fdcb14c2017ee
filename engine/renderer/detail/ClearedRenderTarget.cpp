/*
 * Saves the renderer's target and clip, switches to a cleared target, and puts both back on
 * destruction; the draw colour and blend mode stay changed.
 */
#include "renderer/detail/ClearedRenderTarget.h"

namespace eng {

ClearedRenderTarget::ClearedRenderTarget(SDL_Renderer* sdl, SDL_Texture* target)
    : _sdl(sdl), _previous(SDL_GetRenderTarget(sdl)),
      _clipped(SDL_RenderIsClipEnabled(sdl) == SDL_TRUE) {
  // Read before the switch, because SDL changes the clip along with the target.
  SDL_RenderGetClipRect(_sdl, &_clip);
  SDL_SetRenderTarget(_sdl, target);
  SDL_RenderSetClipRect(_sdl, nullptr);
  SDL_SetRenderDrawBlendMode(_sdl, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(_sdl, 0, 0, 0, 0);
  SDL_RenderClear(_sdl);
}

ClearedRenderTarget::~ClearedRenderTarget() {
  SDL_SetRenderTarget(_sdl, _previous);
  SDL_RenderSetClipRect(_sdl, _clipped ? &_clip : nullptr);
}

} // namespace eng
