/*
 * Decodes the input as a PVR.CCZ image and frees the surface it gets, if any, since the caller
 * owns it.
 */
#include "FuzzTargets.h"
#include "FuzzWorld.h"

#include "renderer/detail/PvrCczDecoder.h"

#include <SDL.h>

#include <vector>

namespace ozz::fuzz {

int fuzzPvrCcz(const std::uint8_t* data, std::size_t size) {
  FuzzWorld::get();
  SDL_Surface* surface = eng::PvrCczDecoder::decode(std::vector<unsigned char>(data, data + size));
  if (surface != nullptr) {
    SDL_FreeSurface(surface);
  }
  return 0;
}

} // namespace ozz::fuzz
