#pragma once

#include <SDL.h>

namespace eng {

// While it lives the renderer draws into a picture of its own, from transparent and
// unclipped whatever drawing it interrupts; when it goes the renderer has the target
// and the clip it had before, so a picture can be made in the middle of a frame.
class ClearedRenderTarget {
public:
  ClearedRenderTarget(SDL_Renderer* sdl, SDL_Texture* target);
  ~ClearedRenderTarget();
  ClearedRenderTarget(const ClearedRenderTarget&) = delete;
  ClearedRenderTarget& operator=(const ClearedRenderTarget&) = delete;

private:
  SDL_Renderer* _sdl;
  SDL_Texture* _previous;
  bool _clipped;
  SDL_Rect _clip{};
};

} // namespace eng
