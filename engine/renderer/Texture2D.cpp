#include "renderer/Texture2D.h"

#include "2d/Director.h"
#include "base/Log.h"
#include "renderer/Renderer.h"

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
    Log::print("Texture2D no drawing device yet: using a headless one");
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

void Texture2D::upload() {
  std::shared_ptr<ImageDecoder::Job> job = std::move(_decoding);
  SDL_Surface* surface = ImageDecoder::take(*job);
  Renderer* renderer = Renderer::getCurrent();
  if (surface != nullptr && renderer != nullptr) {
    _texture = SDL_CreateTextureFromSurface(renderer->getSdlRenderer(), surface);
  }
  if (_texture != nullptr) {
    SDL_SetTextureBlendMode(_texture, SDL_BLENDMODE_BLEND);
  } else {
    Log::print("Texture2D cannot decode image \"%s\"", _key.c_str());
  }
  SDL_FreeSurface(surface);
}

bool Texture2D::uploadIfDecoded() {
  if (_decoding && !ImageDecoder::isReady(*_decoding)) {
    return false;
  }
  getSdlTexture();
  return true;
}

bool Texture2D::selfInit(SDL_Texture* texture, const std::string& key) {
  if (texture == nullptr || SDL_QueryTexture(texture, nullptr, nullptr, &_width, &_height) != 0) {
    return false;
  }
  _texture = texture;
  _key = key;
  // Drawing records tell pictures apart by this, not by an address SDL may reuse.
  static std::uintptr_t made = 0;
  SDL_SetTextureUserData(texture, reinterpret_cast<void*>(++made));
  liveTextures().insert(this);
  return true;
}

Texture2D::~Texture2D() {
  liveTextures().erase(this);
  if (_decoding) {
    ImageDecoder::cancel(*_decoding);
  }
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
    if (texture->_texture != nullptr) {
      SDL_DestroyTexture(texture->_texture);
      texture->_texture = nullptr;
    }
  }
}

} // namespace eng
