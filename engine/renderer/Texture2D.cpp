#include "renderer/Texture2D.h"

#include "2d/Director.h"
#include "base/Log.h"
#include "platform/FileUtils.h"
#include "renderer/PngRowReader.h"
#include "renderer/Renderer.h"

#include <SDL.h>
#include <algorithm>
#include <cstdint>
#include <unordered_set>

namespace eng {

namespace {
std::unordered_set<Texture2D*>& liveTextures() {
  static std::unordered_set<Texture2D*> textures;
  return textures;
}
} // namespace

Texture2D* Texture2D::create(SDL_Texture* texture, const std::string& key) {
  Texture2D* result = createCounted<Texture2D>(texture, key);
  if (result == nullptr && texture != nullptr) {
    SDL_DestroyTexture(texture);
  }
  return result;
}

Texture2D* Texture2D::createWithSurface(SDL_Surface* surface, const std::string& key) {
  if (surface == nullptr) {
    return nullptr;
  }
  if (Renderer::getCurrent() == nullptr) {
    // Pictures asked for before any window (tests, tools) get a headless device.
    Log::warning("Texture2D no drawing device yet: using a headless one");
    Director::getInstance()->initHeadless();
  }
  Renderer* renderer = Renderer::getCurrent();
  if (renderer == nullptr) {
    return nullptr;
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer->getSdlRenderer(), surface);
  if (texture == nullptr) {
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return create(texture, key);
}

Texture2D* Texture2D::createDecoding(std::shared_ptr<ImageDecoder::Job> job, int width, int height,
                                     const std::string& key) {
  return createCounted<Texture2D>(std::move(job), width, height, key);
}

bool Texture2D::selfInit(std::shared_ptr<ImageDecoder::Job> job, int width, int height,
                         const std::string& key) {
  if (!job || width <= 0 || height <= 0) {
    return false;
  }
  _decoding = std::move(job);
  _width = width;
  _height = height;
  _key = key;
  liveTextures().insert(this);
  return true;
}

Texture2D* Texture2D::createOnFirstUse(const std::string& file, int width, int height,
                                       const std::string& key) {
  return createCounted<Texture2D>(file, width, height, key);
}

bool Texture2D::selfInit(const std::string& file, int width, int height, const std::string& key) {
  if (file.empty() || width <= 0 || height <= 0) {
    return false;
  }
  _unreadFile = file;
  _firstUseFile = file;
  _width = width;
  _height = height;
  _key = key;
  liveTextures().insert(this);
  return true;
}

void Texture2D::prepare() {
  if (_unreadFile.empty()) {
    return;
  }
  std::vector<unsigned char> bytes = FileUtils::getInstance()->getDataFromFile(_unreadFile);
  _unreadFile.clear();
  if (bytes.empty()) {
    Log::warning("Texture2D cannot read image \"%s\"", _key.c_str());
    return;
  }
  _decoding = ImageDecoder::getInstance()->decode(std::move(bytes));
}

bool Texture2D::returnToFirstUse() {
  if (_firstUseFile.empty() || !_unreadFile.empty() || _decoding || _staged != nullptr) {
    return false;
  }
  if (_texture != nullptr) {
    SDL_DestroyTexture(_texture);
    _texture = nullptr;
  }
  _opaque = OpaqueRows();
  _unreadFile = _firstUseFile;
  return true;
}

std::size_t Texture2D::getPixelBytes() const {
  if (_texture == nullptr && !_decoding) {
    return 0;
  }
  return static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4;
}

namespace {
// Drawing records tell pictures apart by this, not by an address SDL may reuse.
void stampSerial(SDL_Texture* texture) {
  static std::uintptr_t made = 0;
  SDL_SetTextureUserData(texture, reinterpret_cast<void*>(++made));
}

// Rows sent to the device at a time: a large sheet goes over a few frames instead
// of holding up one.
constexpr int BandRows = 128;
} // namespace

void Texture2D::upload() {
  if (_staged == nullptr) {
    std::vector<unsigned char> bytes =
        ImageDecoder::takeBytes(*_decoding, PngRowReader::isPlainRgba);
    if (!bytes.empty()) {
      uploadRows(bytes);
      finishUpload();
      return;
    }
    uploadWhole(ImageDecoder::take(*_decoding));
    return;
  }
  uploadPart(SDL_MAX_UINT64);
}

void Texture2D::uploadWhole(SDL_Surface* surface) {
  Renderer* renderer = Renderer::getCurrent();
  if (surface != nullptr && renderer != nullptr) {
    _texture = SDL_CreateTextureFromSurface(renderer->getSdlRenderer(), surface);
  }
  SDL_FreeSurface(surface);
  finishUpload();
}

void Texture2D::uploadRows(const std::vector<unsigned char>& bytes) {
  PngRowReader reader(bytes);
  Renderer* renderer = Renderer::getCurrent();
  if (!reader.isGood() || renderer == nullptr) {
    return;
  }
  int width = reader.getWidth();
  int height = reader.getHeight();
  _texture = SDL_CreateTexture(renderer->getSdlRenderer(), SDL_PIXELFORMAT_RGBA32,
                               SDL_TEXTUREACCESS_STATIC, width, height);
  if (_texture == nullptr) {
    return;
  }
  std::size_t pitch = static_cast<std::size_t>(width) * 4;
  std::vector<unsigned char> band(pitch * static_cast<std::size_t>(std::min(BandRows, height)));
  OpaqueRows::Finder opaque;
  for (int row = 0; row < height; row += BandRows) {
    int rows = std::min(BandRows, height - row);
    if (!reader.readRows(band.data(), pitch, rows)) {
      SDL_DestroyTexture(_texture);
      _texture = nullptr;
      return;
    }
    SDL_Rect rect{0, row, width, rows};
    SDL_UpdateTexture(_texture, &rect, band.data(), static_cast<int>(pitch));
    opaque.addRows(band.data(), pitch, width, rows);
  }
  _opaque = opaque.getResult();
}

void Texture2D::finishUpload() {
  if (_decoding && _opaque.empty()) {
    _opaque = ImageDecoder::getOpaqueRows(*_decoding);
  }
  _decoding.reset();
  SDL_FreeSurface(_staged);
  _staged = nullptr;
  if (_texture != nullptr) {
    stampSerial(_texture);
    SDL_SetTextureBlendMode(_texture, SDL_BLENDMODE_BLEND);
  } else {
    Log::warning("Texture2D cannot decode image \"%s\"", _key.c_str());
  }
}

bool Texture2D::uploadPart(Uint64 deadline) {
  if (!_decoding) {
    return true;
  }
  if (_staged == nullptr) {
    if (!ImageDecoder::isReady(*_decoding)) {
      return true;
    }
    SDL_Surface* surface = ImageDecoder::take(*_decoding);
    Renderer* renderer = Renderer::getCurrent();
    // Plain straight-alpha pixels go as they are, in bands; anything else (palettes,
    // colour keys) is converted by SDL in one go.
    Uint32 key = 0;
    bool plain = surface != nullptr && surface->format->format == SDL_PIXELFORMAT_RGBA32 &&
                 SDL_GetColorKey(surface, &key) != 0 && renderer != nullptr;
    if (plain) {
      _texture = SDL_CreateTexture(renderer->getSdlRenderer(), SDL_PIXELFORMAT_RGBA32,
                                   SDL_TEXTUREACCESS_STATIC, surface->w, surface->h);
    }
    if (_texture == nullptr) {
      uploadWhole(surface);
      return true;
    }
    _staged = surface;
    _sentRows = 0;
  }
  while (_sentRows < _staged->h) {
    if (SDL_GetPerformanceCounter() >= deadline) {
      return false;
    }
    int rows = std::min(BandRows, _staged->h - _sentRows);
    SDL_Rect band{0, _sentRows, _staged->w, rows};
    SDL_UpdateTexture(_texture, &band,
                      static_cast<const Uint8*>(_staged->pixels) + _sentRows * _staged->pitch,
                      _staged->pitch);
    _sentRows += rows;
  }
  finishUpload();
  return true;
}

bool Texture2D::selfInit(SDL_Texture* texture, const std::string& key) {
  if (texture == nullptr || SDL_QueryTexture(texture, nullptr, nullptr, &_width, &_height) != 0) {
    return false;
  }
  _texture = texture;
  _key = key;
  stampSerial(texture);
  liveTextures().insert(this);
  return true;
}

Texture2D::~Texture2D() {
  liveTextures().erase(this);
  if (_decoding) {
    ImageDecoder::cancel(*_decoding);
  }
  SDL_FreeSurface(_staged);
  if (_texture != nullptr) {
    SDL_DestroyTexture(_texture);
  }
}

void Texture2D::releaseAllDeviceTextures() {
  for (Texture2D* texture : liveTextures()) {
    if (texture->_decoding) {
      ImageDecoder::cancel(*texture->_decoding);
      texture->_decoding.reset();
    }
    SDL_FreeSurface(texture->_staged);
    texture->_staged = nullptr;
    if (texture->_texture != nullptr) {
      SDL_DestroyTexture(texture->_texture);
      texture->_texture = nullptr;
    }
  }
}

} // namespace eng
