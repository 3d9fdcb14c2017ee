/*
 * Lays text out when a property changes and draws the stored result each frame. The factories and
 * layout setters end in updateContent, which picks the TrueType or the bitmap path. With an
 * overflow policy, both paths hand fitLines a callback giving the font's metrics at a pixel size,
 * and it returns the lines and sets _fontScale and _truncated. TrueType text then becomes one
 * texture placed by _textRect, while bitmap text becomes a list of glyph quads. Coordinates have y
 * pointing up, so the first line has the highest y.
 */
#include "2d/Label.h"

#include "2d/TTFFontCache.h"
#include "2d/TextFitter.h"
#include "renderer/Renderer.h"
#include "renderer/TextureCache.h"

#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {

namespace {

// The lead byte tells how many continuation bytes follow, and each adds six bits: c3 a9 gives 0x03
// << 6 | 0x29 = 0xe9. Nothing is validated: a stray continuation byte becomes a code point of its
// own, and a sequence cut off by the end of the text yields the bits read so far.
std::vector<int> decodeUtf8(const std::string& text) {
  std::vector<int> out;
  for (std::size_t i = 0; i < text.size();) {
    auto c = static_cast<unsigned char>(text[i]);
    int cp = c;
    int extra = 0;
    if (c >= 0xf0) {
      cp = c & 0x07;
      extra = 3;
    } else if (c >= 0xe0) {
      cp = c & 0x0f;
      extra = 2;
    } else if (c >= 0xc0) {
      cp = c & 0x1f;
      extra = 1;
    }
    ++i;
    for (int k = 0; k < extra && i < text.size(); ++k, ++i) {
      cp = (cp << 6) | (static_cast<unsigned char>(text[i]) & 0x3f);
    }
    out.push_back(cp);
  }
  return out;
}

// The share of the spare room that goes to the left of the text: with a box of 100 and a text of
// 60, CENTER puts the text at x = 20.
float alignShare(TextHAlignment a) {
  return a == TextHAlignment::LEFT ? 0.0f : a == TextHAlignment::CENTER ? 0.5f : 1.0f;
}

// The share of the spare room below the text, hence 1 for TOP with y pointing up.
float alignShare(TextVAlignment a) {
  return a == TextVAlignment::BOTTOM ? 0.0f : a == TextVAlignment::CENTER ? 0.5f : 1.0f;
}

std::string joinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    text += (i == 0 ? "" : "\n") + lines[i];
  }
  return text;
}

const std::string Ellipsis = "\xe2\x80\xa6";

} // namespace

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment,
                            TextVAlignment vAlignment) {
  Label* label = createCounted<Label>();
  // The fields are set directly, not through the setters, so that the layout runs once, after all
  // of them are known.
  label->_fontFile = fontFile;
  label->_fontSize = fontSize;
  label->_dimensions = dimensions;
  label->_hAlignment = hAlignment;
  label->_vAlignment = vAlignment;
  label->_text = text;
  label->updateContent();
  return label;
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text,
                               TextHAlignment hAlignment, int maxLineWidth) {
  Label* label = createCounted<Label>();
  label->_bmfont = true;
  label->_fontFile = fntFile;
  label->_config = BMFontConfiguration::getForFile(fntFile);
  if (label->_config) {
    // Textures are added in the order of getPages(), which placeBMFontGlyphs relies on to match a
    // page to its texture by position.
    for (const auto& [id, file] : label->_config->getPages()) {
      label->_pages.pushBack(TextureCache::getInstance()->addImage(file));
    }
  }
  label->_hAlignment = hAlignment;
  label->_dimensions = Size(static_cast<float>(maxLineWidth), 0.0f);
  label->_text = text;
  label->updateContent();
  return label;
}

bool Label::selfInit() {
  setAnchorPoint({0.5f, 0.5f});
  return true;
}

void Label::setString(const std::string& text) {
  if (text != _text) {
    _text = text;
    updateContent();
  }
}

void Label::setAlignment(TextHAlignment hAlignment) {
  setAlignment(hAlignment, _vAlignment);
}

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
  _hAlignment = hAlignment;
  _vAlignment = vAlignment;
  updateContent();
}

void Label::setDimensions(float width, float height) {
  _dimensions = Size(width, height);
  updateContent();
}

void Label::setMaxLineWidth(float width) {
  _dimensions.width = width;
  updateContent();
}

void Label::setOverflow(LabelOverflow overflow) {
  _overflow = overflow;
  updateContent();
}

void Label::fitInto(const Size& box, LabelOverflow overflow) {
  _dimensions = box;
  _overflow = overflow;
  updateContent();
}

void Label::setMinimumFontScale(float scale) {
  // The lower bound keeps the scale above zero; fitLines also never goes below a size of 1.
  _minimumFontScale = std::clamp(scale, 0.05f, 1.0f);
  updateContent();
}

// The line height before shrinking: _fontScale is not applied to it.
float Label::getLineHeight() const {
  if (_bmfont) {
    return _config ? static_cast<float>(_config->getLineHeight()) : 0.0f;
  }
  TTF_Font* font = TTFFontCache::getInstance()->getFont(_fontFile, static_cast<int>(_fontSize));
  return font == nullptr ? 0.0f : static_cast<float>(TTF_FontLineSkip(font));
}

// A font at one size: line widths, and the height of n lines as
// first + (n - 1) * skip.
struct Label::LineMetrics {
  TextFitter fitter;
  float first;
  float skip;
};

void Label::updateContent() {
  // Reset first because the paths that skip fitLines leave both values alone, and results of an
  // earlier layout would otherwise remain.
  _fontScale = 1.0f;
  _truncated = false;
  if (_bmfont) {
    layoutBMFont();
  } else {
    layoutTTF();
  }
}

// SHRINK tries each whole size from fullSize downwards and takes the first that fits, preferring
// the text's own line breaks to wrapping. If none fits, or under CLAMP, the text is cut at a fixed
// size. Callers depend on the last call of metricsAt being for the size finally used.
std::vector<std::string> Label::fitLines(int fullSize,
                                         const std::function<LineMetrics(int)>& metricsAt) {
  constexpr float Unbounded = std::numeric_limits<float>::infinity();
  // Half a pixel of slack: measured widths are whole pixels, boxes often are not.
  float width = _dimensions.width > 0.0f ? _dimensions.width + 0.5f : Unbounded;
  float height = _dimensions.height > 0.0f ? _dimensions.height + 0.5f : Unbounded;
  // Needs at least one line, because size() - 1 is unsigned. The first line counts with its own
  // height and each further one with the skip.
  auto fits = [&](const LineMetrics& m, const std::vector<std::string>& lines) {
    return m.fitter.widest(lines) <= width &&
           m.first + m.skip * static_cast<float>(lines.size() - 1) <= height;
  };
  // Rounded up so the scale does not drop below the minimum: 24 at 0.6 is 14.4, giving a floor of
  // 15 and a scale of 0.625.
  int floorSize =
      std::max(1, static_cast<int>(std::ceil(static_cast<float>(fullSize) * _minimumFontScale)));
  if (_overflow == LabelOverflow::SHRINK) {
    for (int size = fullSize; size >= floorSize; --size) {
      LineMetrics m = metricsAt(size);
      std::vector<std::string> lines = TextFitter::ownLines(_text);
      // Wrapping is tried only when the text's own lines do not fit and there is a width to wrap
      // at. When wrap returns false, the next smaller size is tried.
      if (!fits(m, lines) && width < Unbounded && !m.fitter.wrap(_text, width, lines)) {
        continue;
      }
      if (fits(m, lines)) {
        _fontScale = static_cast<float>(size) / static_cast<float>(fullSize);
        return lines;
      }
    }
  }
  int size = _overflow == LabelOverflow::SHRINK ? floorSize : fullSize;
  _fontScale = static_cast<float>(size) / static_cast<float>(fullSize);
  // Asked for again even after the loop has tried this size, so that it is the last size
  // requested.
  LineMetrics m = metricsAt(size);
  int maxLines = 0;
  if (height < Unbounded) {
    // At least one line is kept, even in a box lower than the font. A height of 60 becomes 60.5
    // with the slack; with first 24 and skip 28, floor(36.5 / 28) = 1, so two lines are allowed.
    // An unbounded height leaves maxLines at 0.
    maxLines = 1 + std::max(0, static_cast<int>(std::floor((height - m.first) / m.skip)));
  }
  return m.fitter.clamp(_text, width, maxLines, _truncated);
}

void Label::layoutTTF() {
  int align = _hAlignment == TextHAlignment::LEFT     ? TTF_WRAPPED_ALIGN_LEFT
              : _hAlignment == TextHAlignment::CENTER ? TTF_WRAPPED_ALIGN_CENTER
                                                      : TTF_WRAPPED_ALIGN_RIGHT;
  int size = std::max(1, static_cast<int>(std::lround(_fontSize)));
  TTFFontCache* cache = TTFFontCache::getInstance();
  int wrapWidth = static_cast<int>(_dimensions.width);
  _displayed = _text;
  // Empty text and a font that cannot be had skip the fitting and go to renderText unchanged.
  if (_overflow != LabelOverflow::NONE && !_text.empty() &&
      cache->getFont(_fontFile, size) != nullptr) {
    // A separate copy, because the callback overwrites size while fitLines is still running.
    int fullSize = size;
    _displayed = joinLines(fitLines(fullSize, [&](int px) {
      TTF_Font* font = cache->getFont(_fontFile, px);
      // The size asked for last is the size chosen.
      size = px;
      auto measure = [font](const std::string& line) {
        int w = 0;
        int h = 0;
        if (font == nullptr || line.empty() || TTF_SizeUTF8(font, line.c_str(), &w, &h) != 0) {
          return 0.0f;
        }
        return static_cast<float>(w);
      };
      // Checked on the font in use, so a font without the ellipsis glyph gets three dots instead.
      bool hasEllipsis = font != nullptr && TTF_GlyphIsProvided32(font, 0x2026) != 0;
      float first = font == nullptr ? 0.0f : static_cast<float>(TTF_FontHeight(font));
      float skip = font == nullptr ? 0.0f : static_cast<float>(TTF_FontLineSkip(font));
      return LineMetrics{TextFitter(measure, hasEllipsis ? Ellipsis : "..."), first, skip};
    }));
    // The lines are already broken and joined with newlines; wrapping them again at the box width
    // could break them differently.
    wrapWidth = 0;
  }
  _texture = cache->renderText(_fontFile, size, _displayed, wrapWidth, align);
  Size textSize = _texture ? _texture->getContentSize() : Size();
  // A side of 0 in the dimensions takes the text's own size, which leaves no spare room to align
  // in on that axis.
  Size box(_dimensions.width > 0.0f ? _dimensions.width : textSize.width,
           _dimensions.height > 0.0f ? _dimensions.height : textSize.height);
  float x = (box.width - textSize.width) * alignShare(_hAlignment);
  float y = (box.height - textSize.height) * alignShare(_vAlignment);
  // Whole-pixel offsets keep the texture from being sampled between pixels when the label itself
  // sits on whole pixels. Offsets are negative when the text is larger than the box.
  _textRect = Rect(std::round(x), std::round(y), textSize.width, textSize.height);
  setContentSize(box);
}

// Walks the pen as placeBMFontGlyphs does, so measured and placed widths agree. Characters without
// a glyph are skipped and leave previous as it was, so kerning joins their neighbours. Needs a
// loaded _config.
float Label::bitmapWidth(const std::string& text) const {
  float pen = 0.0f;
  int previous = -1;
  for (int cp : decodeUtf8(text)) {
    const BMFontConfiguration::Glyph* glyph = _config->getGlyph(cp);
    if (glyph == nullptr) {
      continue;
    }
    if (previous >= 0) {
      pen += static_cast<float>(_config->getKerning(previous, cp));
    }
    pen += static_cast<float>(glyph->xAdvance);
    previous = cp;
  }
  return pen;
}

void Label::layoutBMFont() {
  _glyphs.clear();
  _displayed = _text;
  if (!_config) {
    _textRect = Rect();
    setContentSize(Size());
    return;
  }
  if (_overflow == LabelOverflow::NONE) {
    // Without a policy only the width matters: it wraps and aligns the lines, while the box height
    // and the vertical alignment are not used.
    Size size = placeBMFontGlyphs(_text, _dimensions.width);
    _textRect = Rect(0.0f, 0.0f, size.width, size.height);
    setContentSize(size);
    return;
  }
  // Here a size in pixels is the height of a line, so the sizes tried are whole line heights: a
  // font of line height 32 tried at 24 has scale 0.75.
  int fullSize = std::max(1, _config->getLineHeight());
  bool hasEllipsis = _config->getGlyph(0x2026) != nullptr;
  _displayed = joinLines(fitLines(fullSize, [&](int px) {
    float scale = static_cast<float>(px) / static_cast<float>(fullSize);
    auto measure = [this, scale](const std::string& line) { return bitmapWidth(line) * scale; };
    return LineMetrics{TextFitter(measure, hasEllipsis ? Ellipsis : "..."), static_cast<float>(px),
                       static_cast<float>(px)};
  }));
  // Placed unscaled and with no maximum width, as the lines are already broken. Lines are aligned
  // against the widest one here; the block as a whole is then scaled and aligned in the box.
  Size lines = placeBMFontGlyphs(_displayed, 0.0f);
  float scale = _fontScale;
  Size text(lines.width * scale, lines.height * scale);
  Size box(_dimensions.width > 0.0f ? _dimensions.width : text.width,
           _dimensions.height > 0.0f ? _dimensions.height : text.height);
  float x = (box.width - text.width) * alignShare(_hAlignment);
  float y = (box.height - text.height) * alignShare(_vAlignment);
  for (Glyph& g : _glyphs) {
    g.rect = Rect(x + g.rect.origin.x * scale, y + g.rect.origin.y * scale,
                  g.rect.size.width * scale, g.rect.size.height * scale);
  }
  _textRect = Rect(x, y, text.width, text.height);
  setContentSize(box);
}

// Works in two passes: the first gives each glyph a pen position and a line, the second aligns the
// lines and makes quads, which needs the final width and line count. Quads are appended to
// _glyphs, so the caller clears it first.
Size Label::placeBMFontGlyphs(const std::string& text, float maxWidth) {
  const BMFontConfiguration& font = *_config;
  float lineHeight = static_cast<float>(font.getLineHeight());
  struct Placed {
    const BMFontConfiguration::Glyph* glyph;
    float x;
    int line;
  };
  std::vector<Placed> placed;
  std::vector<float> lineWidths(1, 0.0f);
  std::vector<int> codepoints = decodeUtf8(text);
  float pen = 0.0f;
  int line = 0;
  int previous = -1;
  // wordStart is the index in placed of the current word's first glyph, wordPen the pen position
  // where that word began, and lineEnd the line's width before the last space. A wordPen of 0
  // means that the line has no space to break at.
  std::size_t wordStart = 0;
  float wordPen = 0.0f;
  float lineEnd = 0.0f;
  for (int cp : codepoints) {
    if (cp == '\n') {
      lineWidths[static_cast<std::size_t>(line)] = pen;
      ++line;
      lineWidths.push_back(0.0f);
      pen = 0.0f;
      previous = -1;
      wordStart = placed.size();
      wordPen = 0.0f;
      continue;
    }
    const BMFontConfiguration::Glyph* glyph = font.getGlyph(cp);
    if (glyph == nullptr) {
      continue;
    }
    if (previous >= 0) {
      pen += static_cast<float>(font.getKerning(previous, cp));
    }
    if (cp == ' ') {
      // Spaces never trigger a wrap, so they may run past the maximum width. The +1 steps over the
      // space itself, which is placed below.
      lineEnd = pen;
      wordStart = placed.size() + 1;
      wordPen = pen + static_cast<float>(glyph->xAdvance);
    } else if (maxWidth > 0.0f && pen + static_cast<float>(glyph->xAdvance) > maxWidth &&
               wordPen > 0.0f) {
      // The word in progress moves to a new line; the space before it is dropped.
      lineWidths[static_cast<std::size_t>(line)] = lineEnd;
      ++line;
      lineWidths.push_back(0.0f);
      // With advances of 10, no kerning and a maximum of 45, "ab cde" overflows at d: the first
      // line gets width 20, c moves from x = 30 to 0, and the pen goes from 40 to 10, where d is
      // placed.
      for (std::size_t i = wordStart; i < placed.size(); ++i) {
        placed[i].x -= wordPen;
        placed[i].line = line;
      }
      pen -= wordPen;
      wordPen = 0.0f;
      wordStart = placed.size();
    }
    placed.push_back({glyph, pen, line});
    pen += static_cast<float>(glyph->xAdvance);
    previous = cp;
  }
  // The last line has no newline to close it. Spaces at its end count in its width, unlike the
  // space dropped at a wrap.
  lineWidths[static_cast<std::size_t>(line)] = pen;
  // The lines align within the maximum width even if all are shorter; a single word longer than it
  // widens the result.
  float width = maxWidth > 0.0f ? maxWidth : 0.0f;
  for (float w : lineWidths) {
    width = std::max(width, w);
  }
  float height = lineHeight * static_cast<float>(lineWidths.size());
  for (const Placed& p : placed) {
    const auto* g = p.glyph;
    // Glyphs without an area have moved the pen already and need no quad.
    if (g->width <= 0 || g->height <= 0) {
      continue;
    }
    Texture2D* texture = nullptr;
    std::size_t pageIndex = 0;
    for (const auto& [id, file] : font.getPages()) {
      if (id == g->page && pageIndex < _pages.size()) {
        texture = _pages[pageIndex];
      }
      ++pageIndex;
    }
    if (texture == nullptr) {
      continue;
    }
    float shift = (width - lineWidths[static_cast<std::size_t>(p.line)]) * alignShare(_hAlignment);
    // The font's yOffset runs down from the top of the line. With line height 20 and two lines,
    // the second line's top is 20; a yOffset of 4 and a height of 12 put the glyph's bottom at 4.
    float top = height - lineHeight * static_cast<float>(p.line);
    Rect rect(p.x + shift + static_cast<float>(g->xOffset),
              top - static_cast<float>(g->yOffset + g->height), static_cast<float>(g->width),
              static_cast<float>(g->height));
    float tw = static_cast<float>(texture->getPixelsWide());
    float th = static_cast<float>(texture->getPixelsHigh());
    _glyphs.push_back(
        {rect,
         {static_cast<float>(g->x) / tw, static_cast<float>(g->y) / th},
         {static_cast<float>(g->x + g->width) / tw, static_cast<float>(g->y + g->height) / th},
         texture});
  }
  return {width, height};
}

void Label::draw(Renderer& renderer, const AffineTransform& transform) {
  if (_displayedOpacity == 0) {
    return;
  }
  auto channel = [](std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>(a * b / 255);
  };
  if (_bmfont) {
    // Bitmap glyphs take only the node's colour; _textColor applies to TrueType text.
    Vertex::Color color{_displayedColor.r, _displayedColor.g, _displayedColor.b, _displayedOpacity};
    for (const Glyph& g : _glyphs) {
      if (g.texture->getSdlTexture() == nullptr) {
        continue;
      }
      Vec2 bl = transform.apply({g.rect.getMinX(), g.rect.getMinY()});
      Vec2 br = transform.apply({g.rect.getMaxX(), g.rect.getMinY()});
      Vec2 tl = transform.apply({g.rect.getMinX(), g.rect.getMaxY()});
      Vec2 tr = transform.apply({g.rect.getMaxX(), g.rect.getMaxY()});
      // Texture v grows downwards while node y grows upwards, so the bottom corners take the
      // larger v.
      Vertex v[4] = {{{bl.x, bl.y}, color, {g.uvTopLeft.x, g.uvBottomRight.y}},
                     {{br.x, br.y}, color, {g.uvBottomRight.x, g.uvBottomRight.y}},
                     {{tl.x, tl.y}, color, {g.uvTopLeft.x, g.uvTopLeft.y}},
                     {{tr.x, tr.y}, color, {g.uvBottomRight.x, g.uvTopLeft.y}}};
      renderer.drawQuad(g.texture->getSdlTexture(), _blend, v);
    }
    return;
  }
  if (!_texture || _texture->getSdlTexture() == nullptr) {
    return;
  }
  Vertex::Color color{
      channel(_textColor.r, _displayedColor.r), channel(_textColor.g, _displayedColor.g),
      channel(_textColor.b, _displayedColor.b), channel(_textColor.a, _displayedOpacity)};
  const Rect& r = _textRect;
  Vec2 bl = transform.apply({r.getMinX(), r.getMinY()});
  Vec2 br = transform.apply({r.getMaxX(), r.getMinY()});
  Vec2 tl = transform.apply({r.getMinX(), r.getMaxY()});
  Vec2 tr = transform.apply({r.getMaxX(), r.getMaxY()});
  Vertex v[4] = {{{bl.x, bl.y}, color, {0.0f, 1.0f}},
                 {{br.x, br.y}, color, {1.0f, 1.0f}},
                 {{tl.x, tl.y}, color, {0.0f, 0.0f}},
                 {{tr.x, tr.y}, color, {1.0f, 0.0f}}};
  renderer.drawQuad(_texture->getSdlTexture(), _blend, v);
}

} // namespace eng
