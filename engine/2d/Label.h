#pragma once

#include "2d/BMFontConfiguration.h"
#include "2d/LabelOverflow.h"
#include "2d/Node.h"
#include "2d/TextHAlignment.h"
#include "2d/TextVAlignment.h"
#include "base/RefPtr.h"
#include "base/RefVector.h"
#include "renderer/BlendFunc.h"
#include "renderer/Color4B.h"
#include "renderer/Texture2D.h"
#include "renderer/Vertex.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {

// Text from a TrueType font (SDL_ttf) or a BMFont bitmap font. The content size is
// the text's size, or the box given as dimensions; text is aligned in the box and
// wrapped at its width. With an overflow policy other than NONE the box (a side of 0
// is unbounded) also bounds the text: it shrinks or is clamped to stay inside.
// A missing font gives one log line and an empty label.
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
  void setOverflow(LabelOverflow overflow);
  LabelOverflow getOverflow() const { return _overflow; }
  // The box and the policy at once, for a text laid in a cell, panel or ribbon.
  void fitInto(const Size& box, LabelOverflow overflow = LabelOverflow::SHRINK);
  // How far SHRINK may scale the font down (0.6 of its size by default).
  void setMinimumFontScale(float scale);
  float getMinimumFontScale() const { return _minimumFontScale; }
  // The scale SHRINK chose (1 when the text fits at its size).
  float getFontScale() const { return _fontScale; }
  // Whether lines or characters were cut to keep the text in its box.
  bool isTruncated() const { return _truncated; }
  // The lines actually drawn, after wrapping and clamping.
  const std::string& getDisplayedString() const { return _displayed; }
  // Where the text is drawn, in the label's own coordinates.
  const Rect& getTextRect() const { return _textRect; }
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
    Vertex::Point uvTopLeft;
    Vertex::Point uvBottomRight;
    Texture2D* texture;
  };
  struct LineMetrics;
  void updateContent();
  void layoutTTF();
  void layoutBMFont();
  // Glyphs of text at the font's own size; returns the size of the lines.
  Size placeBMFontGlyphs(const std::string& text, float maxWidth);
  float bitmapWidth(const std::string& text) const;
  // The lines of the text for the box under the overflow policy, given the metrics of
  // the font at a size in pixels; sets the scale chosen and whether text was cut.
  std::vector<std::string> fitLines(int fullSize, const std::function<LineMetrics(int)>& metricsAt);

  bool _bmfont = false;
  std::string _text;
  std::string _fontFile;
  float _fontSize = 0.0f;
  Size _dimensions;
  TextHAlignment _hAlignment = TextHAlignment::LEFT;
  TextVAlignment _vAlignment = TextVAlignment::TOP;
  LabelOverflow _overflow = LabelOverflow::NONE;
  float _minimumFontScale = 0.6f;
  float _fontScale = 1.0f;
  bool _truncated = false;
  std::string _displayed;
  Color4B _textColor = Color4B::WHITE;
  BlendFunc _blend;
  RefPtr<Texture2D> _texture;
  Rect _textRect;
  RefPtr<BMFontConfiguration> _config;
  RefVector<Texture2D> _pages;
  std::vector<Glyph> _glyphs;
};

} // namespace eng
