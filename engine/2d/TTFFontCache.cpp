/*
 * Opens fonts on first request and renders strings to white textures, keeping both in maps so that
 * a repeated request is only a lookup. renderText looks for a finished texture first; on a miss it
 * gets the font through getFont, renders a surface, turns that into a texture and stores it.
 * Nothing is stored on failure, so a failed font or text is tried again at the next call.
 */
#include "2d/TTFFontCache.h"

#include "base/Log.h"
#include "platform/FileUtils.h"

#include <SDL_ttf.h>

namespace eng {

namespace {
// Rendered texts nothing shows any more are dropped once the cache holds this many.
constexpr std::size_t MaxRendered = 256;
} // namespace

TTF_Font* TTFFontCache::getFont(const std::string& file, int size) {
  auto key = std::make_pair(file, size);
  auto it = _fonts.find(key);
  if (it != _fonts.end()) {
    return it->second;
  }
  if (TTF_WasInit() == 0) {
    TTF_Init();
  }
  std::string path = FileUtils::getInstance()->fullPathForFilename(file);
  TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), size);
  if (font == nullptr) {
    // Keyed by file alone: the same file asked for at another size fails without a second warning.
    if (!_reported[file]) {
      _reported[file] = true;
      Log::warning("TTFFontCache cannot open font \"%s\"", file.c_str());
    }
    return nullptr;
  }
  _fonts[key] = font;
  return font;
}

Texture2D* TTFFontCache::renderText(const std::string& file, int size, const std::string& text,
                                    int wrapWidth, int align) {
  if (text.empty()) {
    return nullptr;
  }
  TextKey key{file, size, text, wrapWidth, align};
  auto it = _rendered.find(key);
  if (it != _rendered.end()) {
    return it->second.get();
  }
  TTF_Font* font = getFont(file, size);
  if (font == nullptr) {
    return nullptr;
  }
  // The alignment is a setting of the font itself, shared by every text drawn with it, so it is
  // set before each render.
  TTF_SetFontWrappedAlign(font, align);
  SDL_Surface* surface =
      TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                     static_cast<Uint32>(wrapWidth > 0 ? wrapWidth : 0));
  if (surface == nullptr) {
    Log::warning("TTFFontCache cannot render text: %s", TTF_GetError());
    return nullptr;
  }
  Texture2D* texture = Texture2D::createWithSurface(surface, file + ":" + text);
  SDL_FreeSurface(surface);
  if (texture == nullptr) {
    return nullptr;
  }
  // A count of 1 means only this map holds the texture. Those still in use stay, so the map can
  // grow past the limit: with 256 entries and 200 in use, 56 go.
  if (_rendered.size() >= MaxRendered) {
    std::erase_if(_rendered,
                  [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
  }
  // The map holds the reference and the caller gets a plain pointer: without a reference of its
  // own, the texture may go in a later sweep or clear.
  _rendered[key] = texture;
  return texture;
}

void TTFFontCache::clear() {
  _rendered.clear();
  for (auto& [key, font] : _fonts) {
    TTF_CloseFont(font);
  }
  _fonts.clear();
  _reported.clear();
}

} // namespace eng
