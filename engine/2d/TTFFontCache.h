#pragma once

#include "base/RefPtr.h"
#include "base/Singleton.h"
#include "renderer/SdlHandles.h"
#include "renderer/Texture2D.h"

#include <map>
#include <string>
#include <tuple>

namespace eng {

// TrueType fonts opened once per (file, size), and rendered texts kept so that a
// label showing a text it showed before (a counter going back and forth, a label
// rebuilt) does not render it again.
class TTFFontCache : public Singleton<TTFFontCache> {
public:
  // nullptr (and one log line per file) when the font cannot be opened.
  TTF_Font* getFont(const std::string& file, int size);
  // White text, wrapped at wrapWidth pixels (0: only at line breaks) and aligned
  // inside its lines; nullptr for an empty text or a missing font.
  Texture2D* renderText(const std::string& file, int size, const std::string& text, int wrapWidth,
                        int align);
  void clear();
  std::size_t getRenderedCount() const { return _rendered.size(); }

private:
  friend class Singleton<TTFFontCache>;
  TTFFontCache() = default;
  using TextKey = std::tuple<std::string, int, std::string, int, int>;

  std::map<std::pair<std::string, int>, TTF_Font*> _fonts;
  std::map<TextKey, RefPtr<Texture2D>> _rendered;
  std::map<std::string, bool> _reported;
};

} // namespace eng
