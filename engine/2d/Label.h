#pragma once

#include "2d/BMFontConfiguration.h"
#include "2d/Node.h"
#include "2d/TextHAlignment.h"
#include "2d/TextVAlignment.h"
#include "base/RefPtr.h"
#include "base/RefVector.h"
#include "renderer/BlendFunc.h"
#include "renderer/Color4B.h"
#include "renderer/Texture2D.h"

#include <string>
#include <vector>

namespace eng {

// Text from a TrueType font (SDL_ttf) or a BMFont bitmap font. The content size is
// the text's size, or the box given as dimensions; text is aligned in the box and
// wrapped at its width. A missing font gives one log line and an empty label.
class Label : public Node {
public:
  static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                              const Size& dimensions = Size(),
                              TextHAlignment hAlignment = TextHAlignment::LEFT,
                              TextVAlignment vAlignment = TextVAlignment::TOP);
  static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                 TextHAlignment hAlignment = TextHAlignment::LEFT,
                                 int maxLineWidth = 0);

  void setString(const std::string& text);
  const std::string& getString() const { return _text; }
  // The colour of TrueType text (white by default); the node colour tints it further.
  void setTextColor(const Color4B& color) { _textColor = color; }
  const Color4B& getTextColor() const { return _textColor; }
  void setAlignment(TextHAlignment hAlignment);
  void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
  TextHAlignment getHorizontalAlignment() const { return _hAlignment; }
  TextVAlignment getVerticalAlignment() const { return _vAlignment; }
  void setDimensions(float width, float height);
  const Size& getDimensions() const { return _dimensions; }
  void setMaxLineWidth(float width);
  float getLineHeight() const;
  void setBlendFunc(const BlendFunc& blend) { _blend = blend; }
  bool isBitmapFont() const { return _bmfont; }

  void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
  template <typename T, typename... Args>
  friend T* createCounted(Args&&... args);
  Label() = default;
  bool selfInit();

private:
  struct Glyph {
    Rect rect;
    SDL_FPoint uvTopLeft;
    SDL_FPoint uvBottomRight;
    Texture2D* texture;
  };
  void updateContent();
  void layoutTTF();
  void layoutBMFont();

  bool _bmfont = false;
  std::string _text;
  std::string _fontFile;
  float _fontSize = 0.0f;
  Size _dimensions;
  TextHAlignment _hAlignment = TextHAlignment::LEFT;
  TextVAlignment _vAlignment = TextVAlignment::TOP;
  Color4B _textColor = Color4B::WHITE;
  BlendFunc _blend;
  RefPtr<Texture2D> _texture;
  Rect _textRect;
  RefPtr<BMFontConfiguration> _config;
  RefVector<Texture2D> _pages;
  std::vector<Glyph> _glyphs;
};

} // namespace eng
