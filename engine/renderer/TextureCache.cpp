/*
 * Turns asset names, surfaces or raw pixels into textures and keeps them in a map by name. A named
 * request settles the language form first, then looks in the map, then tries startDecoding, and
 * falls back to loadSurface with an immediate upload when that returns nullptr. The map holds a
 * counted reference to each texture, so the pointers handed out are borrowed and a caller that
 * keeps one must retain it. Two sets remember failures: one spares file look-ups, the other spares
 * log lines.
 */
#include "renderer/TextureCache.h"

#include "base/Log.h"
#include "platform/FileUtils.h"
#include "platform/NameVariant.h"
#include "renderer/detail/ImageDecoder.h"
#include "renderer/detail/PngLayout.h"
#include "renderer/detail/PvrCczDecoder.h"

#include <SDL_image.h>

#include <algorithm>
#include <vector>

namespace eng {

namespace {
// The size test comes first because the subtraction would wrap for a shorter string. For
// "a.pvr.ccz", nine characters, the comparison starts at 9 - 8 = 1.
bool endsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() &&
         s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}
} // namespace

SDL_Surface* TextureCache::loadSurface(const std::string& name) {
  FileUtils* files = FileUtils::getInstance();
  if (endsWith(name, ".pvr.ccz")) {
    // The 8 is the length of ".pvr.ccz", so "ui.pvr.ccz" becomes "ui.png".
    std::string png = name.substr(0, name.size() - 8) + ".png";
    // The compressed file wins when both exist. With neither, the read below yields no data and
    // the result is nullptr.
    if (!files->isFileExist(name) && files->isFileExist(png)) {
      return loadSurface(png);
    }
    std::vector<unsigned char> data = files->getDataFromFile(name);
    return data.empty() ? nullptr : PvrCczDecoder::decode(data);
  }
  std::vector<unsigned char> data = files->getDataFromFile(name);
  if (data.empty()) {
    return nullptr;
  }
  PngLayout layout(data);
  if (layout.isPng() && !layout.isWhole()) {
    Log::warning("TextureCache image \"%s\" is damaged: %s", name.c_str(),
                 layout.getDamage().c_str());
    return nullptr;
  }
  // The stream borrows data, so the picture must be fully decoded before this method returns. The
  // 1 makes IMG_Load_RW close the stream, on failure as well.
  SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
  return rw == nullptr ? nullptr : IMG_Load_RW(rw, 1);
}

std::string TextureCache::withVariant(const std::string& name) {
  std::string variant = NameVariant::variantOf(name);
  if (variant.empty() || _absentVariants.count(variant) != 0 ||
      !FileUtils::isSafeRelativeName(variant)) {
    return name;
  }
  // A texture already cached under the variant counts even without a file, so a picture added in
  // code under that key is found too.
  if (_textures.count(variant) != 0 || FileUtils::getInstance()->isFileExist(variant)) {
    return variant;
  }
  // The variant is not looked for again until removeAllTextures clears this set, even if its file
  // appears meanwhile.
  _absentVariants.insert(variant);
  return name;
}

Texture2D* TextureCache::startDecoding(const std::string& name, bool onFirstUse) {
  if (name.empty()) {
    return nullptr;
  }
  FileUtils* files = FileUtils::getInstance();
  std::string file = name;
  if (endsWith(name, ".pvr.ccz")) {
    // A compressed atlas is decoded here; its PNG stand-in like any picture.
    std::string png = name.substr(0, name.size() - 8) + ".png";
    // Here nullptr sends the caller to loadSurface, which decodes the compressed file or, with
    // neither file there, fails and gets reported.
    if (files->isFileExist(name) || !files->isFileExist(png)) {
      return nullptr;
    }
    file = png;
  }
  std::vector<unsigned char> data = files->getDataFromFile(file);
  // A PNG of a size the header gives is a picture of that size, one whose pixels turn
  // out damaged draws nothing; anything else goes the general way, which names it.
  PngLayout layout(data);
  if (!layout.hasHeader()) {
    return nullptr;
  }
  if (onFirstUse) {
    // Only the file name is passed on; the bytes read for the header are freed on return. The key
    // stays the requested name, so a later request for the .pvr.ccz name finds this texture
    // although its pixels come from the PNG.
    return Texture2D::createOnFirstUse(file, layout.getWidth(), layout.getHeight(), name);
  }
  return Texture2D::createDecoding(ImageDecoder::getInstance()->decode(std::move(data)),
                                   layout.getWidth(), layout.getHeight(), name);
}

Texture2D* TextureCache::addImage(const std::string& requested) {
  return addImage(requested, false);
}

Texture2D* TextureCache::addImageOnFirstUse(const std::string& requested) {
  return addImage(requested, true);
}

Texture2D* TextureCache::addImage(const std::string& requested, bool onFirstUse) {
  std::string name = withVariant(requested);
  // The look-up uses the settled name, so a request for the plain name finds its cached language
  // form. A cached texture is returned as it is, whatever onFirstUse says.
  if (Texture2D* cached = getTextureForKey(name)) {
    return cached;
  }
  Texture2D* texture = startDecoding(name, onFirstUse);
  if (texture == nullptr) {
    SDL_Surface* surface = name.empty() ? nullptr : loadSurface(name);
    texture = Texture2D::createWithSurface(surface, name);
    if (surface != nullptr) {
      SDL_FreeSurface(surface);
    }
  }
  if (texture == nullptr) {
    // The insert succeeds once per name, which limits the warning but not the loading: each later
    // request tries the files again.
    if (_reportedMissing.insert(name).second) {
      Log::warning("TextureCache cannot load image \"%s\"", name.c_str());
    }
    return nullptr;
  }
  _textures[name] = texture;
  return texture;
}

Texture2D* TextureCache::addImage(SDL_Surface* surface, const std::string& key) {
  Texture2D* texture = Texture2D::createWithSurface(surface, key);
  if (texture != nullptr) {
    // Replacing an entry drops just the cache's reference to the older texture; a node still
    // holding that one keeps drawing it.
    _textures[key] = texture;
    // Forgetting the earlier failure lets the name be reported again if it is removed and then
    // fails to load.
    _reportedMissing.erase(key);
  }
  return texture;
}

Texture2D* TextureCache::addPixels(const std::vector<std::uint8_t>& rgba, int width, int height,
                                   const std::string& key) {
  // The factors are widened before multiplying, so the product is not formed in int. A 2 by 2
  // picture needs exactly 2 * 2 * 4 = 16 bytes.
  if (width <= 0 || height <= 0 ||
      rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    return nullptr;
  }
  // The surface only borrows the pixels for the upload.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint8_t*>(rgba.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) {
    return nullptr;
  }
  Texture2D* texture = addImage(surface, key);
  // This frees the surface alone; the pixels still belong to the caller's vector.
  SDL_FreeSurface(surface);
  return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
  auto it = _textures.find(key);
  return it == _textures.end() ? nullptr : it->second.get();
}

void TextureCache::uploadDecoded(double budgetSeconds) {
  // The budget becomes counter ticks: 0.002 seconds at 10,000,000 ticks a second is 20,000 ticks
  // from now.
  Uint64 deadline =
      SDL_GetPerformanceCounter() +
      static_cast<Uint64>(budgetSeconds * static_cast<double>(SDL_GetPerformanceFrequency()));
  for (auto& [name, texture] : _textures) {
    // A false result means the time is used up, so the walk ends here. The next call starts from
    // the front again and passes over textures that are no longer decoding.
    if (texture->isDecoding() && !texture->uploadPart(deadline)) {
      return;
    }
  }
}

bool TextureCache::hasPicturesOnTheWay() const {
  // With decoding ahead off no worker takes up a picture, so one still waiting for its pixels does
  // not count as on the way.
  if (!ImageDecoder::getInstance()->decodesAhead()) {
    return false;
  }
  return std::any_of(_textures.begin(), _textures.end(),
                     [](const auto& entry) { return entry.second->isDecoding(); });
}

std::size_t TextureCache::getTextureBytes() const {
  std::size_t bytes = 0;
  for (const auto& [name, texture] : _textures) {
    bytes += texture->getPixelBytes();
  }
  return bytes;
}

void TextureCache::removeUnusedTextures() {
  for (auto it = _textures.begin(); it != _textures.end();) {
    // A count of 1 is the map's own reference, so nobody else holds the texture.
    if (it->second->getReferenceCount() == 1) {
      it = _textures.erase(it);
    } else {
      ++it;
    }
  }
}

void TextureCache::removeTexture(Texture2D* texture) {
  // The walk goes on after a match because one texture may sit under several keys. Just the
  // pointer value is compared, so texture is not read after its last reference goes.
  for (auto it = _textures.begin(); it != _textures.end();) {
    if (it->second.get() == texture) {
      it = _textures.erase(it);
    } else {
      ++it;
    }
  }
}

void TextureCache::removeTextureForKey(const std::string& key) {
  _textures.erase(key);
}

void TextureCache::removeAllTextures() {
  _textures.clear();
  // Language forms get a fresh look-up after this, while _reportedMissing is kept and names
  // already reported stay quiet.
  _absentVariants.clear();
}

} // namespace eng
