/*
 * Parses the input as a Spine atlas and, when that succeeds, looks up each region by its own name,
 * so names that occur twice are searched twice.
 */
#include "FuzzTargets.h"
#include "FuzzWorld.h"

#include "spine/SpineAtlas.h"

#include <string>

namespace ozz::fuzz {

int fuzzSpineAtlas(const std::uint8_t* data, std::size_t size) {
  FuzzWorld::get();
  std::string error;
  std::shared_ptr<eng::SpineAtlas> atlas =
      eng::SpineAtlas::parse(std::string(reinterpret_cast<const char*>(data), size), error);
  if (atlas) {
    for (const eng::SpineAtlas::Region& region : atlas->getRegions()) {
      (void)atlas->findRegion(region.name);
    }
  }
  return 0;
}

} // namespace ozz::fuzz
