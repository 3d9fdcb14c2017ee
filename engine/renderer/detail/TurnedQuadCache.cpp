#include "renderer/detail/TurnedQuadCache.h"

#include "renderer/detail/ClearedRenderTarget.h"
#include "renderer/detail/SdlGeometry.h"

#include <algorithm>
#include <cmath>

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

// An axis-aligned quad the software renderer may stretch as a rectangle, whose size
// it truncates apart from its origin.
bool isAxisAligned(const Vertex c[4]) {
  return (c[0].position.y == c[1].position.y && c[2].position.y == c[3].position.y &&
          c[0].position.x == c[2].position.x && c[1].position.x == c[3].position.x) ||
         (c[0].position.x == c[1].position.x && c[2].position.x == c[3].position.x &&
          c[0].position.y == c[2].position.y && c[1].position.y == c[3].position.y);
}

} // namespace

std::size_t TurnedQuadCache::KeyHash::operator()(const Key& key) const {
  // FNV-1a over the key's fields.
  std::uint64_t hash = 1469598103934665603ull;
  auto mix = [&hash](const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
      hash = (hash ^ bytes[i]) * 1099511628211ull;
    }
  };
  mix(&key.texture, sizeof(key.texture));
  mix(&key.serial, sizeof(key.serial));
  mix(&key.blend, sizeof(key.blend));
  mix(&key.uvTurned, sizeof(key.uvTurned));
  mix(key.size, sizeof(key.size));
  mix(key.pixels, sizeof(key.pixels));
  mix(key.spans, sizeof(key.spans));
  mix(key.texCoords, sizeof(key.texCoords));
  mix(key.colors, sizeof(key.colors));
  return static_cast<std::size_t>(hash);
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
  if (!hasFinitePositions(corners, 4)) {
    return false;
  }
  auto [minX, minY, maxX, maxY] = boundsOf(corners);
  // SDL fills a quad cut by the output's edge otherwise than a whole one: only those
  // wholly inside are pictured.
  int outW = 0;
  int outH = 0;
  drawingSize(sdl, &outW, &outH);
  if (minX < 0.0f || minY < 0.0f || maxX > static_cast<float>(outW) ||
      maxY > static_cast<float>(outH) || maxX - minX > 2048.0f || maxY - minY > 2048.0f) {
    return false;
  }
  float x0 = std::floor(minX);
  float y0 = std::floor(minY);
  Vertex relative[4];
  Key key;
  key.texture = texture;
  key.serial = reinterpret_cast<std::uintptr_t>(SDL_GetTextureUserData(texture));
  key.blend = blend.mode;
  key.uvTurned = uvTurned;
  for (int i = 0; i < 4; ++i) {
    // Exact: a float less a whole number no larger than itself.
    relative[i] = corners[i];
    relative[i].position.x -= x0;
    relative[i].position.y -= y0;
    key.pixels[i][0] = static_cast<int>(relative[i].position.x);
    key.pixels[i][1] = static_cast<int>(relative[i].position.y);
    // A negative zero draws as zero and is kept as one.
    key.texCoords[i][0] = corners[i].texCoord.x + 0.0f;
    key.texCoords[i][1] = corners[i].texCoord.y + 0.0f;
    const Vertex::Color& c = corners[i].color;
    std::uint8_t color[4] = {c.r, c.g, c.b, c.a};
    std::copy(color, color + 4, key.colors[i]);
  }
  if (isAxisAligned(corners)) {
    key.spans[0] = static_cast<int>(maxX - minX);
    key.spans[1] = static_cast<int>(maxY - minY);
  }
  // Every pixel a truncated corner reaches, within the output.
  key.size[0] = std::min(static_cast<int>(maxX - x0) + 1, outW - static_cast<int>(x0));
  key.size[1] = std::min(static_cast<int>(maxY - y0) + 1, outH - static_cast<int>(y0));
  Entry& entry = _entries[key];
  if (entry.lastFrame != _frame) {
    ++entry.framesSeen;
    entry.lastFrame = _frame;
  }
  if (!entry.picture || entry.picture->getSdlTexture() == nullptr) {
    if (entry.framesSeen < FramesBeforePicture || !fillPicture(sdl, format, key, relative, entry)) {
      return false;
    }
  }
  *picture = entry.picture->getSdlTexture();
  float x1 = x0 + static_cast<float>(key.size[0]);
  float y1 = y0 + static_cast<float>(key.size[1]);
  Vertex::Color white{255, 255, 255, 255};
  out[0] = {{x0, y1}, white, {0.0f, 1.0f}};
  out[1] = {{x1, y1}, white, {1.0f, 1.0f}};
  out[2] = {{x0, y0}, white, {0.0f, 0.0f}};
  out[3] = {{x1, y0}, white, {1.0f, 0.0f}};
  return true;
}

bool TurnedQuadCache::fillPicture(SDL_Renderer* sdl, Uint32 format, const Key& key,
                                  const Vertex corners[4], Entry& entry) {
  SDL_Texture* texture =
      SDL_CreateTexture(sdl, format, SDL_TEXTUREACCESS_TARGET, key.size[0], key.size[1]);
  if (texture == nullptr) {
    return false;
  }
  {
    ClearedRenderTarget drawing(sdl, texture);
    // Copied, not blended: the picture keeps the quad's own colours and alpha.
    SDL_SetTextureBlendMode(key.texture, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(sdl, key.texture, toSdlVertices(corners), 4, key.uvTurned ? kTurned : kPlain,
                       6);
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
