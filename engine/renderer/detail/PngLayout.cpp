/*
 * Checks the signature, then steps from chunk to chunk by their stated lengths until the end
 * chunk, without decoding data or comparing checksums. The constructor does all the work, so the
 * getters only report what the walk left behind: the size from the first chunk, and a reason if
 * the walk failed. Bytes that lack the signature are never walked and leave that reason empty.
 */
#include "renderer/detail/PngLayout.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace eng {

namespace {

constexpr unsigned char Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Length, type, then the data and its checksum.
constexpr std::size_t ChunkFrame = 12;
constexpr std::size_t HeaderLength = 13;
constexpr std::uint32_t MaxChunkLength = 0x7fffffffu;

std::uint32_t bigEndian(const std::vector<unsigned char>& bytes, std::size_t at) {
  return (static_cast<std::uint32_t>(bytes[at]) << 24) |
         (static_cast<std::uint32_t>(bytes[at + 1]) << 16) |
         (static_cast<std::uint32_t>(bytes[at + 2]) << 8) | bytes[at + 3];
}

bool isType(const std::vector<unsigned char>& bytes, std::size_t at, const char* type) {
  return std::memcmp(bytes.data() + at + 4, type, 4) == 0;
}

} // namespace

PngLayout::PngLayout(const std::vector<unsigned char>& bytes) {
  _png = bytes.size() >= std::size(Signature) &&
         std::equal(std::begin(Signature), std::end(Signature), bytes.begin());
  _whole = _png && walk(bytes);
}

bool PngLayout::walk(const std::vector<unsigned char>& bytes) {
  std::size_t at = std::size(Signature);
  bool first = true;
  while (bytes.size() - at >= ChunkFrame) {
    std::uint32_t length = bigEndian(bytes, at);
    // The frame is taken off before comparing, so a huge length cannot wrap the sum: with 20 bytes
    // left, a chunk may hold 8 of data and 9 is refused.
    if (length > MaxChunkLength || bytes.size() - at - ChunkFrame < length) {
      _damage = "a chunk runs past the end of the file";
      return false;
    }
    if (first) {
      if (!isType(bytes, at, "IHDR") || length != HeaderLength) {
        _damage = "no picture header";
        return false;
      }
      std::uint32_t width = bigEndian(bytes, at + 8);
      std::uint32_t height = bigEndian(bytes, at + 12);
      if (width == 0 || height == 0 || width > MaxSide || height > MaxSide) {
        _damage = "a size of " + std::to_string(width) + " x " + std::to_string(height) +
                  " pixels, beyond " + std::to_string(MaxSide) + " a side";
        return false;
      }
      // Stored as soon as the header passes, so the size stays known even if a later chunk is
      // damaged.
      _width = static_cast<int>(width);
      _height = static_cast<int>(height);
      first = false;
    } else if (isType(bytes, at, "IEND")) {
      return true;
    }
    at += ChunkFrame + length;
  }
  _damage = "cut short before its end chunk";
  return false;
}

} // namespace eng
