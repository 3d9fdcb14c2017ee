#include "renderer/detail/TurnedQuadCache.h"

#include "renderer/detail/ClearedRenderTarget.h"
#include "renderer/detail/SdlGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {

namespace {

constexpr int kPlain[6] = {0, 1, 2, 2, 1, 3};
constexpr int kTurned[6] = {0, 1, 3, 0, 3, 2};

// What SDL copies as a rectangle: an upright quad showing an upright, unmirrored
// part of its texture.
bool isUpright(const Vertex c[4], bool uvTurned) {
  const Vertex& bl = c[0];
  const Vertex& br = c[1];
  const Vertex& tl = c[2];
  const Vertex& tr = c[3];
  bool square = bl.position.y == br.position.y && tl.position.y == tr.position.y &&
                bl.position.x == tl.position.x && br.position.x == tr.position.x;
  bool forward = bl.position.x < br.position.x && tl.position.y < bl.position.y &&
                 bl.texCoord.x < br.texCoord.x && tl.texCoord.y < bl.texCoord.y;
  return !uvTurned && square && forward;
}

// An upright quad SDL copies one texel a pixel; a scaled one it stretches while it
// blends, through a generic path several times slower per pixel.
bool isUnscaled(SDL_Texture* texture, const Vertex c[4]) {
  int w = 0;
  int h = 0;
  if (SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0) {
    return true;
  }
  float texelsWide = (c[1].texCoord.x - c[0].texCoord.x) * static_cast<float>(w);
  float texelsHigh = (c[0].texCoord.y - c[2].texCoord.y) * static_cast<float>(h);
  float pixelsWide = c[1].position.x - c[0].position.x;
  float pixelsHigh = c[0].position.y - c[2].position.y;
  return std::fabs(texelsWide - pixelsWide) < 0.5f && std::fabs(texelsHigh - pixelsHigh) < 0.5f;
}

} // namespace

bool TurnedQuadCache::Key::operator==(const Key& other) const {
  return texture == other.texture && serial == other.serial && blend == other.blend &&
         uvTurned == other.uvTurned && std::memcmp(corners, other.corners, sizeof(corners)) == 0;
}

std::size_t TurnedQuadCache::KeyHash::operator()(const Key& key) const {
  // FNV-1a over the corners' bytes and the texture.
  std::uint64_t hash = 1469598103934665603ull;
  auto mix = [&hash](const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
      hash = (hash ^ bytes[i]) * 1099511628211ull;
    }
  };
  mix(&key.texture, sizeof(key.texture));
  mix(&key.serial, sizeof(key.serial));
  mix(key.corners, sizeof(key.corners));
  return static_cast<std::size_t>(hash ^ static_cast<std::uint64_t>(key.blend) ^
                                  (key.uvTurned ? 1u : 0u));
}

bool TurnedQuadCache::substitute(SDL_Renderer* sdl, Uint32 format, SDL_Texture* texture,
                                 const BlendFunc& blend, const Vertex corners[4], bool uvTurned,
                                 SDL_Texture** picture, Vertex out[4]) {
  if (texture == nullptr || (isUpright(corners, uvTurned) && isUnscaled(texture, corners))) {
    return false;
  }
  // Blending over the picture's empty corners must leave what is below alone.
  if (blend.mode != BlendFunc::Mode::Blend && blend.mode != BlendFunc::Mode::Add) {
    return false;
  }
  float minX = corners[0].position.x;
  float maxX = minX;
  float minY = corners[0].position.y;
  float maxY = minY;
  for (int i = 1; i < 4; ++i) {
    minX = std::min(minX, corners[i].position.x);
    maxX = std::max(maxX, corners[i].position.x);
    minY = std::min(minY, corners[i].position.y);
    maxY = std::max(maxY, corners[i].position.y);
  }
  float x0 = std::floor(minX);
  float y0 = std::floor(minY);
  int width = static_cast<int>(std::ceil(maxX) - x0);
  int height = static_cast<int>(std::ceil(maxY) - y0);
  if (width <= 0 || height <= 0 || width > 2048 || height > 2048) {
    return false;
  }
  // SDL fills a quad cut by the output's edge otherwise than a whole one: only those
  // wholly inside are pictured.
  int outW = 0;
  int outH = 0;
  if (SDL_Texture* target = SDL_GetRenderTarget(sdl)) {
    SDL_QueryTexture(target, nullptr, nullptr, &outW, &outH);
  } else {
    SDL_GetRendererOutputSize(sdl, &outW, &outH);
  }
  if (x0 < 0.0f || y0 < 0.0f || x0 + static_cast<float>(width) > static_cast<float>(outW) ||
      y0 + static_cast<float>(height) > static_cast<float>(outH)) {
    return false;
  }
  Key key{};
  key.texture = texture;
  key.serial = reinterpret_cast<std::uintptr_t>(SDL_GetTextureUserData(texture));
  key.blend = blend.mode;
  key.uvTurned = uvTurned;
  for (int i = 0; i < 4; ++i) {
    key.corners[i] = corners[i];
    key.corners[i].position.x -= x0;
    key.corners[i].position.y -= y0;
  }
  Entry& entry = _entries[key];
  if (entry.lastFrame + 1 < _frame || entry.firstFrame == 0) {
    entry.firstFrame = _frame;
  }
  entry.lastFrame = _frame;
  if (!entry.picture || entry.picture->getSdlTexture() == nullptr) {
    if (_frame - entry.firstFrame + 1 < FramesBeforePicture ||
        !fillPicture(sdl, format, key, width, height, entry)) {
      return false;
    }
  }
  *picture = entry.picture->getSdlTexture();
  float x1 = x0 + static_cast<float>(width);
  float y1 = y0 + static_cast<float>(height);
  Vertex::Color white{255, 255, 255, 255};
  out[0] = {{x0, y1}, white, {0.0f, 1.0f}};
  out[1] = {{x1, y1}, white, {1.0f, 1.0f}};
  out[2] = {{x0, y0}, white, {0.0f, 0.0f}};
  out[3] = {{x1, y0}, white, {1.0f, 0.0f}};
  return true;
}

bool TurnedQuadCache::fillPicture(SDL_Renderer* sdl, Uint32 format, const Key& key, int width,
                                  int height, Entry& entry) {
  SDL_Texture* texture = SDL_CreateTexture(sdl, format, SDL_TEXTUREACCESS_TARGET, width, height);
  if (texture == nullptr) {
    return false;
  }
  {
    ClearedRenderTarget drawing(sdl, texture);
    // Copied, not blended: the picture keeps the quad's own colours and alpha.
    SDL_SetTextureBlendMode(key.texture, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(sdl, key.texture, toSdlVertices(key.corners), 4,
                       key.uvTurned ? kTurned : kPlain, 6);
  }
  entry.picture = Texture2D::create(texture, "turned quad");
  return entry.picture != nullptr;
}

void TurnedQuadCache::endFrame() {
  ++_frame;
  if (_frame % FramesKept != 0) {
    return;
  }
  std::erase_if(_entries,
                [this](const auto& entry) { return entry.second.lastFrame + FramesKept < _frame; });
}

std::size_t TurnedQuadCache::getPictureCount() const {
  return static_cast<std::size_t>(std::count_if(
      _entries.begin(), _entries.end(), [](const auto& entry) { return entry.second.picture; }));
}

} // namespace eng
