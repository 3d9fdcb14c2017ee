/*
 * Turns a packed atlas into an SDL surface in three steps: the 16-byte wrapper gives the unpacked
 * length, zlib inflates the rest, and the PVR header inside gives the size and where the pixels
 * begin. Each step checks its numbers before the next one relies on them. The pixels are then
 * copied with their alpha divided out, into a new surface that the caller must free.
 */
#include "renderer/detail/PvrCczDecoder.h"

#include "base/Log.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace eng {

namespace {

// zlib's deflate never packs better than about 1032 to 1, so a length beyond that
// many times the packed data is a lie, and would be allocated before being found out.
constexpr std::uint64_t MaxDeflateRatio = 1032;
constexpr std::uint64_t MaxAtlasLength = 1u << 30;

std::uint32_t readBE32(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         std::uint32_t{p[3]};
}

std::uint32_t readLE32(const unsigned char* p) {
  return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
         (std::uint32_t{p[3]} << 24);
}

SDL_Surface* makeSurface(const unsigned char* pixels, std::uint32_t width, std::uint32_t height) {
  if (width == 0 || height == 0 || width > 16384 || height > 16384) {
    return nullptr;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
      0, static_cast<int>(width), static_cast<int>(height), 32, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) {
    return nullptr;
  }
  for (std::uint32_t y = 0; y < height; ++y) {
    // Surface rows are pitch bytes apart and may be padded, while the source rows follow one
    // another without gaps.
    auto* row = static_cast<unsigned char*>(surface->pixels) +
                y * static_cast<std::uint32_t>(surface->pitch);
    const unsigned char* src = pixels + y * width * 4;
    for (std::uint32_t x = 0; x < width; ++x) {
      unsigned a = src[x * 4 + 3];
      // Adding half the alpha rounds to the nearest value: 64 at alpha 128 gives (16320 + 64) /
      // 128 = 128. A colour greater than its alpha would pass 255 and is capped, and alpha 0 gives
      // black rather than a division by zero.
      for (int c = 0; c < 3; ++c) {
        unsigned v = src[x * 4 + static_cast<unsigned>(c)];
        row[x * 4 + static_cast<unsigned>(c)] =
            static_cast<unsigned char>(a == 0 ? 0 : std::min(255u, (v * 255 + a / 2) / a));
      }
      row[x * 4 + 3] = static_cast<unsigned char>(a);
    }
  }
  return surface;
}

} // namespace

SDL_Surface* PvrCczDecoder::decode(const std::vector<unsigned char>& data) {
  if (data.size() < 16 || std::memcmp(data.data(), "CCZ", 3) != 0) {
    Log::warning("PvrCczDecoder not a CCZ atlas");
    return nullptr;
  }
  if (data[3] != '!') {
    Log::warning("PvrCczDecoder encrypted atlases are not supported");
    return nullptr;
  }
  uLongf length = readBE32(&data[12]);
  const std::uint64_t packed = data.size() - 16;
  // 100 packed bytes may claim at most 100 * 1032 + 64 = 103264; below 52 there is no room for a
  // PVR header.
  if (length < 52 || length > MaxAtlasLength || length > packed * MaxDeflateRatio + 64) {
    Log::warning("PvrCczDecoder bad atlas length %lu for %llu packed bytes",
                 static_cast<unsigned long>(length), static_cast<unsigned long long>(packed));
    return nullptr;
  }
  std::vector<unsigned char> pvr(length);
  // On entry length is the room in the buffer, on return the bytes really written, which is why
  // the buffer is then cut to it.
  if (uncompress(pvr.data(), &length, data.data() + 16, static_cast<uLong>(data.size() - 16)) !=
      Z_OK) {
    Log::warning("PvrCczDecoder corrupt atlas data");
    return nullptr;
  }
  pvr.resize(length);
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::size_t offset = 0;
  // Stays false when neither header matches, so unknown layouts are refused by the same test as
  // other pixel formats.
  bool rgba8888 = false;
  if (pvr.size() >= 52 && readLE32(&pvr[0]) == 0x03525650u) {
    // Version 3: pixel format is a 64-bit channel layout, "rgba" with 8 bits each.
    rgba8888 = std::memcmp(&pvr[8], "rgba\x08\x08\x08\x08", 8) == 0;
    height = readLE32(&pvr[24]);
    width = readLE32(&pvr[28]);
    // The header is followed by as many bytes of metadata as its last field says, and the pixels
    // come after those.
    offset = 52 + readLE32(&pvr[48]);
  } else if (pvr.size() >= 52 && std::memcmp(&pvr[44], "PVR!", 4) == 0) {
    rgba8888 = (readLE32(&pvr[16]) & 0xffu) == 0x12u;
    height = readLE32(&pvr[4]);
    width = readLE32(&pvr[8]);
    offset = readLE32(&pvr[0]);
  }
  if (!rgba8888) {
    Log::warning("PvrCczDecoder only 8-bit RGBA atlases are supported");
    return nullptr;
  }
  // The offset is tested first, so the subtraction cannot wrap; bytes beyond the first picture are
  // ignored.
  if (offset > pvr.size() || std::uint64_t{width} * height * 4 > pvr.size() - offset) {
    Log::warning("PvrCczDecoder truncated atlas");
    return nullptr;
  }
  return makeSurface(pvr.data() + offset, width, height);
}

} // namespace eng
