#include "FuzzTargets.h"
#include "FuzzWorld.h"

#include "2d/TTFFontCache.h"

#include <string>

namespace ozz::fuzz {

// A TrueType font in the asset root, opened at a label's size and made to render a
// wrapped English and Vietnamese text, then closed.
int fuzzFont(const std::uint8_t* data, std::size_t size) {
  FuzzWorld& world = FuzzWorld::get();
  const std::string name = "fonts/fuzz.ttf";
  world.writeAsset(name, std::string_view(reinterpret_cast<const char*>(data), size));
  eng::TTFFontCache* fonts = eng::TTFFontCache::getInstance();
  (void)fonts->renderText(
      name, 28, "Gold 1250 - V\xC3\xA0ng \xC4\x91\xC3\xA3 \xC4\x91\xC3\xA0o\nLevel 7", 120, 1);
  fonts->clear();
  return 0;
}

} // namespace ozz::fuzz
