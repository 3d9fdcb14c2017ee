#pragma once

#include <SDL.h>

#include <vector>

namespace eng {

// Reads the compressed texture atlases of the sprite sheets: a "CCZ!" zlib wrapper
// around a PVR (version 2 or 3) picture of 8-bit RGBA pixels with premultiplied
// alpha. Encrypted ("CCZp") atlases are refused: the game ships them unencrypted.
class PvrCczDecoder {
public:
  // A new RGBA surface with straight alpha, or nullptr (and a log line) when the
  // data is not such an atlas.
  static SDL_Surface* decode(const std::vector<unsigned char>& data);
};

} // namespace eng
