#pragma once

#include "2d/Director.h"

#include <SDL.h>

namespace enginetest {

// Hands an SDL event to the game as a window's loop does: onto SDL's queue, then
// through the director's poll (the window's own changes, then touches and keys).
inline void postSdlEvent(SDL_Event event) {
  SDL_PushEvent(&event);
  eng::Director::getInstance()->pollEvents();
}

} // namespace enginetest
