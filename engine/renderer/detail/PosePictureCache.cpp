#include "renderer/detail/PosePictureCache.h"

#include "renderer/PixelRect.h"
#include "renderer/detail/ClearedRenderTarget.h"
#include "renderer/detail/SdlGeometry.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace eng {

namespace {

constexpr int kPlain[6] = {0, 1, 2, 2, 1, 3};
// Larger figures (a screen's animated backdrop) change too much of the picture to be
// worth one per pose.
constexpr int kLargest = 512;

void addPointer(std::vector<std::uint32_t>& signature, std::uintptr_t value) {
  signature.push_back(static_cast<std::uint32_t>(value));
  signature.push_back(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value) >> 32));
}

std::uint64_t hashOf(const std::vector<std::uint32_t>& signature) {
  // FNV-1a over the signature's words.
  std::uint64_t hash = 1469598103934665603ull;
  for (std::uint32_t word : signature) {
    hash = (hash ^ word) * 1099511628211ull;
  }
  return hash;
}

int shiftOf(std::uint32_t mask) {
  return std::countr_zero(mask);
}

// Blending parts into a transparent picture leaves each pixel's colour multiplied by
// its alpha; dividing it out makes the picture blend like the parts did.
void unpremultiply(std::vector<std::uint32_t>& pixels, std::uint32_t alphaMask) {
  int alphaShift = shiftOf(alphaMask);
  for (std::uint32_t& pixel : pixels) {
    std::uint32_t alpha = (pixel & alphaMask) >> alphaShift;
    if (alpha == 0) {
      pixel = 0;
      continue;
    }
    if (alpha == 255) {
      continue;
    }
    std::uint32_t result = pixel & alphaMask;
    for (int shift = 0; shift < 32; shift += 8) {
      if (shift == alphaShift) {
        continue;
      }
      std::uint32_t channel = (pixel >> shift) & 0xffu;
      channel = std::min<std::uint32_t>(255u, (channel * 255u + alpha / 2u) / alpha);
      result |= channel << shift;
    }
    pixel = result;
  }
}

// The smallest rectangle holding every pixel with any alpha; one pixel when none has.
PixelRect coveredPixels(const std::vector<std::uint32_t>& pixels, int width, int height) {
  int left = width;
  int right = -1;
  int top = height;
  int bottom = -1;
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* row = pixels.data() + static_cast<std::size_t>(y) * width;
    int first = 0;
    while (first < width && row[first] == 0) {
      ++first;
    }
    if (first == width) {
      continue;
    }
    int last = width - 1;
    while (row[last] == 0) {
      --last;
    }
    left = std::min(left, first);
    right = std::max(right, last);
    top = std::min(top, y);
    bottom = y;
  }
  if (right < 0) {
    return {0, 0, 1, 1};
  }
  return {left, top, right - left + 1, bottom - top + 1};
}

} // namespace

bool PosePictureCache::substitute(SDL_Renderer* sdl, std::uint32_t format,
                                  const std::vector<Part>& parts, TurnedQuadCache& turned,
                                  SDL_Texture** picture, Vertex out[4]) {
  if (parts.empty()) {
    return false;
  }
  float minX = parts.front().corners[0].position.x;
  float maxX = minX;
  float minY = parts.front().corners[0].position.y;
  float maxY = minY;
  for (const Part& part : parts) {
    if (part.texture == nullptr || !hasFinitePositions(part.corners, 4)) {
      return false;
    }
    for (const Vertex& corner : part.corners) {
      minX = std::min(minX, corner.position.x);
      maxX = std::max(maxX, corner.position.x);
      minY = std::min(minY, corner.position.y);
      maxY = std::max(maxY, corner.position.y);
    }
  }
  if (maxX - minX >= kLargest || maxY - minY >= kLargest) {
    return false;
  }
  // SDL fills a part cut by the output's edge otherwise than a whole one, and truncates
  // a corner left of or above the origin the other way: only poses wholly inside are
  // pictured.
  int outW = 0;
  int outH = 0;
  drawingSize(sdl, &outW, &outH);
  if (minX < 0.0f || minY < 0.0f || static_cast<int>(maxX) >= outW ||
      static_cast<int>(maxY) >= outH) {
    return false;
  }
  // The software renderer truncates every corner to a whole pixel, so a pose whose
  // corners moved by a fraction of a pixel (an animation's time drifts a little each
  // loop) often lands on the very pixels it did before: poses are kept by those.
  float x0 = std::floor(minX);
  float y0 = std::floor(minY);
  // Every pixel a truncated corner reaches.
  int width = static_cast<int>(maxX - x0) + 1;
  int height = static_cast<int>(maxY - y0) + 1;
  _signature.clear();
  for (const Part& part : parts) {
    addPointer(_signature, reinterpret_cast<std::uintptr_t>(part.texture));
    addPointer(_signature, reinterpret_cast<std::uintptr_t>(SDL_GetTextureUserData(part.texture)));
    for (const Vertex& corner : part.corners) {
      _signature.push_back(static_cast<std::uint32_t>(corner.position.x - x0));
      _signature.push_back(static_cast<std::uint32_t>(corner.position.y - y0));
      _signature.push_back(std::bit_cast<std::uint32_t>(corner.color));
      // A negative zero draws as zero and is kept as one.
      _signature.push_back(std::bit_cast<std::uint32_t>(corner.texCoord.x + 0.0f));
      _signature.push_back(std::bit_cast<std::uint32_t>(corner.texCoord.y + 0.0f));
    }
  }
  auto [found, added] = _entries.try_emplace(hashOf(_signature));
  Entry& entry = found->second;
  if (!added && entry.signature != _signature) {
    // Another pose with the same hash: the newer takes its place.
    _bytes -= entry.bytes();
    entry = Entry{};
    added = true;
  }
  if (added) {
    entry.signature = _signature;
    entry.lastFrame = _frame;
    ++_misses;
    return false;
  }
  entry.lastFrame = _frame;
  if (!entry.picture || entry.picture->getSdlTexture() == nullptr) {
    if (entry.refusedAt == _roomFreed ||
        !fillPicture(sdl, format, parts, turned, x0, y0, width, height, entry)) {
      ++_misses;
      return false;
    }
  }
  *picture = entry.picture->getSdlTexture();
  float left = x0 + static_cast<float>(entry.left);
  float top = y0 + static_cast<float>(entry.top);
  float right = left + static_cast<float>(entry.width);
  float bottom = top + static_cast<float>(entry.height);
  Vertex::Color white{255, 255, 255, 255};
  out[0] = {{left, bottom}, white, {0.0f, 1.0f}};
  out[1] = {{right, bottom}, white, {1.0f, 1.0f}};
  out[2] = {{left, top}, white, {0.0f, 0.0f}};
  out[3] = {{right, top}, white, {1.0f, 0.0f}};
  return true;
}

bool PosePictureCache::fillPicture(SDL_Renderer* sdl, std::uint32_t format,
                                   const std::vector<Part>& parts, TurnedQuadCache& turned,
                                   float x0, float y0, int width, int height, Entry& entry) {
  int bpp = 0;
  std::uint32_t masks[4] = {};
  if (width <= 0 || height <= 0 ||
      SDL_PixelFormatEnumToMasks(format, &bpp, &masks[0], &masks[1], &masks[2], &masks[3]) !=
          SDL_TRUE ||
      bpp != 32 || masks[3] == 0) {
    return false;
  }
  _bytes -= entry.bytes();
  entry.picture = nullptr;
  SDL_Texture* target = SDL_CreateTexture(sdl, format, SDL_TEXTUREACCESS_TARGET, width, height);
  if (target == nullptr) {
    return false;
  }
  _pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  bool read = false;
  {
    ClearedRenderTarget drawing(sdl, target);
    Vertex corners[4];
    Vertex upright[4];
    for (const Part& part : parts) {
      for (int i = 0; i < 4; ++i) {
        corners[i] = part.corners[i];
        corners[i].position.x -= x0;
        corners[i].position.y -= y0;
      }
      // The parts' own pictures, where they have them, put the pixels that drawing the
      // parts one by one puts, at a fraction of the cost of filling them.
      SDL_Texture* texture = part.texture;
      if (turned.substitute(sdl, format, part.texture, BlendFunc::ALPHA_NON_PREMULTIPLIED, corners,
                            false, &texture, upright)) {
        std::copy(upright, upright + 4, corners);
      }
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
      SDL_RenderGeometry(sdl, texture, toSdlVertices(corners), 4, kPlain, 6);
    }
    read = SDL_RenderReadPixels(sdl, nullptr, format, _pixels.data(), width * 4) == 0;
  }
  SDL_DestroyTexture(target);
  if (!read) {
    return false;
  }
  unpremultiply(_pixels, masks[3]);
  // Pixels no part reached blend to nothing: the picture keeps those between.
  PixelRect covered = coveredPixels(_pixels, width, height);
  if (_bytes + static_cast<std::size_t>(covered.w) * static_cast<std::size_t>(covered.h) * 4 >
      _bytesKept) {
    entry.refusedAt = _roomFreed;
    return false;
  }
  SDL_Texture* texture =
      SDL_CreateTexture(sdl, format, SDL_TEXTUREACCESS_STATIC, covered.w, covered.h);
  if (texture == nullptr) {
    return false;
  }
  SDL_Rect whole{0, 0, covered.w, covered.h};
  SDL_UpdateTexture(texture, &whole,
                    _pixels.data() + static_cast<std::size_t>(covered.y) * width + covered.x,
                    width * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  entry.picture = Texture2D::create(texture, "pose picture");
  if (!entry.picture) {
    return false;
  }
  entry.left = covered.x;
  entry.top = covered.y;
  entry.width = covered.w;
  entry.height = covered.h;
  _bytes += entry.bytes();
  return true;
}

void PosePictureCache::endFrame() {
  ++_frame;
  if (_frame % 60 != 0) {
    return;
  }
  std::erase_if(_entries, [this](const auto& item) {
    const Entry& entry = item.second;
    if (entry.lastFrame + FramesKept >= _frame) {
      return false;
    }
    if (entry.picture) {
      _bytes -= entry.bytes();
      ++_roomFreed;
    }
    return true;
  });
}

void PosePictureCache::clear() {
  _entries.clear();
  _bytes = 0;
}

std::size_t PosePictureCache::getPictureCount() const {
  return static_cast<std::size_t>(std::count_if(
      _entries.begin(), _entries.end(), [](const auto& item) { return item.second.picture; }));
}

} // namespace eng
