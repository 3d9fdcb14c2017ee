/*
 * Turns images into SDL textures: at once from a finished texture or surface, or later from a
 * decoding job or a file left unread until needed. A file-backed object goes through prepare,
 * which starts a job, and then through upload or repeated uploadPart calls, which end in
 * finishUpload. While a job is held the size is already known but the pixels may not be on the
 * device. A shared set of live objects lets device textures be recognised by handle and dropped
 * together when the device goes.
 */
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
// Held inside a function so that it is built on first use, whatever the order of static
// initialisation. Each selfInit adds its object only after its checks pass, and the destructor
// removes it, so no pointer here outlives its object.
std::unordered_set<Texture2D*>& liveTextures() {
  static std::unordered_set<Texture2D*> textures;
  return textures;
}
} // namespace

namespace {
// The software device copies a picture in the screen's own channel order with SDL's
// blitters for matching formats: an opaque copy about ten times, a blended one about
// 1.4 times faster than from the decoded RGBA order. There the picture is streaming,
// which on that device keeps its pixels readable. GPU devices keep the decoded order.
struct DeviceFormat {
  Uint32 format = SDL_PIXELFORMAT_RGBA32;
  int access = SDL_TEXTUREACCESS_STATIC;
};

DeviceFormat deviceFormat(const Renderer& renderer) {
  SDL_RendererInfo info{};
  // A failed query counts as not software, which gives the decoded RGBA order.
  if (SDL_GetRendererInfo(renderer.getSdlRenderer(), &info) != 0 ||
      (info.flags & SDL_RENDERER_SOFTWARE) == 0) {
    return {};
  }
  // The alpha channel is added because a screen format may have none, and pictures would lose
  // their transparency in it.
  Uint32 screen = Renderer::withAlpha(renderer.getOutputFormat());
  if (screen == SDL_PIXELFORMAT_RGBA32) {
    return {};
  }
  // Any format other than RGBA is paired with streaming access; sendRows depends on this, since
  // SDL can lock only streaming textures.
  return {screen, SDL_TEXTUREACCESS_STREAMING};
}

// A picture for decoded RGBA pixels, in the order the device copies fastest.
SDL_Texture* createForDecoded(const Renderer& renderer, int width, int height) {
  DeviceFormat wanted = deviceFormat(renderer);
  return SDL_CreateTexture(renderer.getSdlRenderer(), wanted.format, wanted.access, width, height);
}

// Sends rows of RGBA pixels to a picture made for them, converting them to its order.
void sendRows(SDL_Texture* texture, const SDL_Rect& rows, const void* rgba, int pitch) {
  // The format is read back from the texture, so callers need not remember which one deviceFormat
  // chose.
  Uint32 format = SDL_PIXELFORMAT_RGBA32;
  SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
  if (format == SDL_PIXELFORMAT_RGBA32) {
    SDL_UpdateTexture(texture, &rows, rgba, pitch);
    return;
  }
  void* pixels = nullptr;
  int texturePitch = 0;
  // The pointer SDL returns is to the first row of the locked rectangle, so the conversion writes
  // from its start without adding rows.y.
  if (SDL_LockTexture(texture, &rows, &pixels, &texturePitch) == 0) {
    SDL_ConvertPixels(rows.w, rows.h, SDL_PIXELFORMAT_RGBA32, rgba, pitch, format, pixels,
                      texturePitch);
    SDL_UnlockTexture(texture);
  }
}

// Straight-alpha RGBA with no colour key: what the decoder makes of a plain PNG.
bool isPlainRgba(const SDL_Surface* surface) {
  Uint32 key = 0;
  // SDL_GetColorKey returns 0 when a key exists, so a non-zero result means there is none.
  return surface->format->format == SDL_PIXELFORMAT_RGBA32 &&
         SDL_GetColorKey(const_cast<SDL_Surface*>(surface), &key) != 0;
}

// Anything but plain RGBA (palettes, colour keys, text) is converted by SDL as it sees fit.
SDL_Texture* uploadSurface(const Renderer& renderer, SDL_Surface* surface) {
  if (!isPlainRgba(surface)) {
    return SDL_CreateTextureFromSurface(renderer.getSdlRenderer(), surface);
  }
  SDL_Texture* texture = createForDecoded(renderer, surface->w, surface->h);
  if (texture != nullptr) {
    sendRows(texture, {0, 0, surface->w, surface->h}, surface->pixels, surface->pitch);
  }
  return texture;
}
} // namespace

// Takes over the texture even on failure: selfInit stores it only once nothing can fail any more,
// so destroying it here cannot free it twice.
Texture2D* Texture2D::create(SDL_Texture* texture, const std::string& key) {
  Texture2D* result = createCounted<Texture2D>(texture, key);
  if (result == nullptr && texture != nullptr) {
    SDL_DestroyTexture(texture);
  }
  return result;
}

// The surface remains the caller's: it is read for the upload but not freed.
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
  SDL_Texture* texture = uploadSurface(*renderer, surface);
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

// The size is given by the caller because the picture has not been decoded yet; it must be
// positive.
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
  // _unreadFile is the pending request, emptied by prepare; _firstUseFile is kept so that
  // returnToFirstUse can make the request again.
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
  // Cleared before the result is checked, so an unreadable file is reported once and not read
  // again on every call.
  _unreadFile.clear();
  if (bytes.empty()) {
    Log::warning("Texture2D cannot read image \"%s\"", _key.c_str());
    return;
  }
  _decoding = ImageDecoder::getInstance()->decode(std::move(bytes));
}

// Drops the device texture and goes back to waiting for prepare. Refused for objects not made from
// a file, for those already waiting, and while a decode or a banded upload is under way.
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
  // A decoding picture is counted in advance at its full size: 1024 by 512 counts 2,097,152 bytes
  // before any texture exists. One still waiting for its first use counts 0.
  if (_texture == nullptr && !_decoding) {
    return 0;
  }
  return static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4;
}

namespace {
// Drawing records tell pictures apart by this, not by an address SDL may reuse.
void stampSerial(SDL_Texture* texture) {
  // Incremented before use, so serials start at 1 and null user data means a texture was not
  // stamped.
  static std::uintptr_t made = 0;
  SDL_SetTextureUserData(texture, reinterpret_cast<void*>(++made));
}

// Rows sent to the device at a time: a large sheet goes over a few frames instead
// of holding up one.
constexpr int BandRows = 128;
} // namespace

// Finishes the picture within this call. It needs a job in _decoding; an upload already begun by
// uploadPart is carried on from its next unsent row.
void Texture2D::upload() {
  if (_staged == nullptr) {
    // When the job hands over its file bytes, the PNG is decoded straight into bands here, with no
    // whole surface in memory; otherwise the decoded surface is taken.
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
  // The largest counter value serves as no deadline, so every remaining band goes now.
  uploadPart(SDL_MAX_UINT64);
}

// Takes ownership of the surface and accepts null, which ends in finishUpload's warning.
void Texture2D::uploadWhole(SDL_Surface* surface) {
  Renderer* renderer = Renderer::getCurrent();
  if (surface != nullptr && renderer != nullptr) {
    _texture = uploadSurface(*renderer, surface);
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
  _texture = createForDecoded(*renderer, width, height);
  if (_texture == nullptr) {
    return;
  }
  std::size_t pitch = static_cast<std::size_t>(width) * 4;
  // One buffer serves every band, sized for the tallest. A picture 300 rows high goes as 128, 128
  // and 44 rows.
  std::vector<unsigned char> band(pitch * static_cast<std::size_t>(std::min(BandRows, height)));
  OpaqueRows::Finder opaque;
  for (int row = 0; row < height; row += BandRows) {
    int rows = std::min(BandRows, height - row);
    if (!reader.readRows(band.data(), pitch, rows)) {
      // A picture cut short is dropped whole, so a half-filled texture is never drawn;
      // finishUpload then sees null and warns.
      SDL_DestroyTexture(_texture);
      _texture = nullptr;
      return;
    }
    sendRows(_texture, {0, row, width, rows}, band.data(), static_cast<int>(pitch));
    opaque.addRows(band.data(), pitch, width, rows);
  }
  _opaque = opaque.getResult();
}

void Texture2D::finishUpload() {
  // Must come before the job is released below. uploadRows may have found the opaque rows itself;
  // otherwise they are asked of the job.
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

// Sends bands until the performance counter reaches deadline. False means rows are still waiting
// and another call is needed; true means there is nothing more to do now, which includes a job
// that is not ready yet.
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
    if (surface != nullptr && isPlainRgba(surface) && renderer != nullptr) {
      _texture = createForDecoded(*renderer, surface->w, surface->h);
    }
    // Reached with null for a failed decode, a surface that is not plain RGBA, no renderer or a
    // failed creation; uploadWhole handles them all.
    if (_texture == nullptr) {
      uploadWhole(surface);
      return true;
    }
    // The surface now belongs to _staged, and it must live until its last row is sent;
    // finishUpload frees it.
    _staged = surface;
    _sentRows = 0;
  }
  while (_sentRows < _staged->h) {
    // Checked before each band, so a call may overrun the deadline by one band at most, and one
    // made too late sends none.
    if (SDL_GetPerformanceCounter() >= deadline) {
      return false;
    }
    int rows = std::min(BandRows, _staged->h - _sentRows);
    // The source offset uses the surface's own pitch, which may include padding: with 128 rows
    // sent and a pitch of 4096, reading starts at byte 524,288.
    sendRows(_texture, {0, _sentRows, _staged->w, rows},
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

// Gives a static RGBA copy, made on the given renderer and owned by the caller, of a live picture
// held in the screen's order. Null means that no copy was made, also when the texture is already
// RGBA or is not one of these objects'.
SDL_Texture* Texture2D::copyAsDecoded(SDL_Renderer* sdl, SDL_Texture* texture) {
  Uint32 format = SDL_PIXELFORMAT_RGBA32;
  int access = SDL_TEXTUREACCESS_STATIC;
  int width = 0;
  int height = 0;
  if (texture == nullptr || SDL_QueryTexture(texture, &format, &access, &width, &height) != 0 ||
      access != SDL_TEXTUREACCESS_STREAMING || format == SDL_PIXELFORMAT_RGBA32 ||
      std::none_of(liveTextures().begin(), liveTextures().end(),
                   [texture](const Texture2D* t) { return t->_texture == texture; })) {
    return nullptr;
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
    return nullptr;
  }
  std::vector<Uint8> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  // The locked rows may be padded, so their pitch is passed apart from the tightly packed width *
  // 4 of the copy.
  SDL_ConvertPixels(width, height, format, pixels, pitch, SDL_PIXELFORMAT_RGBA32, rgba.data(),
                    width * 4);
  SDL_UnlockTexture(texture);
  SDL_Texture* copy =
      SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
  if (copy != nullptr) {
    SDL_UpdateTexture(copy, nullptr, rgba.data(), width * 4);
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
  }
  return copy;
}

// The objects themselves stay alive and in the set, which must not change during the loop.
// Clearing each pointer keeps their destructors from freeing anything a second time.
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
