#pragma once

#include "base/Ref.h"

#include <map>
#include <string>
#include <utility>

namespace eng {

// A bitmap font in the AngelCode BMFont text or XML format: the info, common, page,
// char and kerning lines (or elements). The binary format is refused with a log line.
// Configurations are read once per file and kept.
class BMFontConfiguration : public Ref {
public:
  struct Glyph {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int xOffset = 0;
    int yOffset = 0;
    int xAdvance = 0;
    int page = 0;
  };

  // The cached configuration of a file, or nullptr (and one log line) when it is
  // missing or has no common line, page or characters.
  static BMFontConfiguration* getForFile(const std::string& fntFile);
  static void clearCache();
  // Reads the text or XML of a .fnt file; page pictures are named relative to baseDir.
  static BMFontConfiguration* createWithContent(const std::string& content,
                                                const std::string& baseDir);

  const std::string& getFace() const { return _face; }
  int getFontSize() const { return _fontSize; }
  int getLineHeight() const { return _lineHeight; }
  int getBase() const { return _base; }
  const std::map<int, std::string>& getPages() const { return _pages; }
  const Glyph* getGlyph(int codepoint) const;
  int getKerning(int first, int second) const;

private:
  template <typename T, typename... Args>
  friend T* createCounted(Args&&... args);
  BMFontConfiguration() = default;
  bool selfInit(const std::string& content, const std::string& baseDir);

  std::string _face;
  int _fontSize = 0;
  int _lineHeight = 0;
  int _base = 0;
  std::map<int, std::string> _pages;
  std::map<int, Glyph> _glyphs;
  std::map<std::pair<int, int>, int> _kerning;
};

} // namespace eng
