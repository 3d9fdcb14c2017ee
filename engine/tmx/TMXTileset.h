#pragma once

#include "tmx/TMXPropertyValue.h"

#include <cstdint>
#include <map>
#include <string>

namespace eng {

// A tileset as the map uses it: its first global id, its picture (or the
// pictures of single tiles in image-collection tilesets) and tile properties.
class TMXTileset {
public:
  std::string name;
  std::uint32_t firstGid = 1;
  int tileWidth = 0;
  int tileHeight = 0;
  int tileCount = 0;
  int columns = 0;
  std::string imageSource;
  int imageWidth = 0;
  int imageHeight = 0;
  // Keyed by the local tile id (global id - firstGid).
  std::map<std::uint32_t, TMXProperties> tileProperties;
  std::map<std::uint32_t, std::string> tileImages;

  // Whether a global id falls into this tileset, given the next tileset's first id.
  bool containsGid(std::uint32_t gid, std::uint32_t nextFirstGid) const {
    return gid >= firstGid && gid < nextFirstGid;
  }
};

} // namespace eng
