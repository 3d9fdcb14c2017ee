/*
 * Parses the input as a bitmap font description and, if that gives a font, asks it for the glyph
 * and the kerning before 'A' of codes 0 to 255.
 */
#include "FuzzTargets.h"
#include "FuzzWorld.h"

#include "2d/BMFontConfiguration.h"
#include "base/RefPtr.h"

#include <string>

namespace ozz::fuzz {

int fuzzBmFont(const std::uint8_t* data, std::size_t size) {
  FuzzWorld::get();
  eng::RefPtr<eng::BMFontConfiguration> font = eng::BMFontConfiguration::createWithContent(
      std::string(reinterpret_cast<const char*>(data), size), "fonts/");
  if (font) {
    for (int codepoint = 0; codepoint < 256; ++codepoint) {
      (void)font->getGlyph(codepoint);
      (void)font->getKerning(codepoint, 'A');
    }
  }
  return 0;
}

} // namespace ozz::fuzz
