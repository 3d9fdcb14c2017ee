#include "renderer/detail/PngLayout.h"
#include "2d/EngineFixture.h"
#include "platform/FileUtils.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"
#include "renderer/detail/ImageDecoder.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using enginetest::EngineFixture;
using Bytes = std::vector<unsigned char>;

class PngLayoutTest : public EngineFixture {
protected:
  // Noise, so that the pixels take several kilobytes of the file.
  Bytes saved(Uint32 format) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 48, 40, 32, SDL_PIXELFORMAT_RGBA32);
    std::uint32_t noise = 12345;
    for (int y = 0; y < s->h; ++y) {
      auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
      for (int x = 0; x < s->w * 4; ++x) {
        noise = noise * 1103515245u + 12345u;
        row[x] = static_cast<Uint8>(noise >> 24);
      }
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, format, 0);
    SDL_FreeSurface(s);
    std::string path = (std::filesystem::path(dir) / "whole.png").string();
    EXPECT_EQ(IMG_SavePNG(converted, path.c_str()), 0);
    SDL_FreeSurface(converted);
    return eng::FileUtils::getInstance()->getDataFromFile("whole.png");
  }

  static void put32(Bytes& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
      bytes[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(value >> (24 - 8 * i));
    }
  }

  // A chunk with its length and a right checksum, as a writer would make it.
  static Bytes chunk(const char* type, const Bytes& data, std::uint32_t claimed) {
    Bytes out(8);
    put32(out, 0, claimed);
    out.insert(out.begin() + 4, type, type + 4);
    out.resize(8);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0, out.data() + 4, static_cast<uInt>(4 + data.size()));
    out.resize(out.size() + 4);
    put32(out, out.size() - 4, static_cast<std::uint32_t>(crc));
    return out;
  }

  static Bytes withSize(Bytes bytes, std::uint32_t width, std::uint32_t height) {
    put32(bytes, 16, width);
    put32(bytes, 20, height);
    put32(bytes, 29, static_cast<std::uint32_t>(crc32(0, bytes.data() + 12, 17)));
    return bytes;
  }
};

// Each used to reach the general decoder, which reads on past the end of the bytes
// (the chunk that claims more than the file holds kept a decoding worker, and the
// frame waiting on it, going for ever) or asks for whatever size the header gives.
// Each must be refused, with a line naming the file, whichever way it is loaded.
TEST_F(PngLayoutTest, ADamagedPictureIsRefusedNamingItsFile) {
  Bytes rgba = saved(SDL_PIXELFORMAT_RGBA32);
  Bytes rgb = saved(SDL_PIXELFORMAT_RGB24);
  ASSERT_GT(rgba.size(), 1000u);
  Bytes header(rgba.begin(), rgba.begin() + 33);
  Bytes longChunk = header;
  for (const Bytes& part :
       {chunk("bKGD", {0, 0xff, 0, 0xff, 0, 0xff}, 774), chunk("IEND", {}, 0)}) {
    longChunk.insert(longChunk.end(), part.begin(), part.end());
  }
  struct Case {
    const char* name;
    Bytes bytes;
  };
  const Case cases[] = {
      {"cut-in-the-pixels.png", Bytes(rgba.begin(), rgba.begin() + rgba.size() / 2)},
      {"cut-in-the-pixels-rgb.png", Bytes(rgb.begin(), rgb.begin() + rgb.size() / 2)},
      {"chunk-beyond-the-end.png", longChunk},
      {"header-only.png", header},
      {"huge.png", withSize(rgba, 30000, 30000)},
      {"zeroed.png", Bytes(rgba.size(), 0)},
  };
  eng::TextureCache* cache = eng::TextureCache::getInstance();
  for (bool onFirstUse : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (onFirstUse ? " on first use" : " decoded ahead"));
      std::string name = (onFirstUse ? "first-" : "ahead-") + std::string(c.name);
      writeText(name, std::string(c.bytes.begin(), c.bytes.end()));
      logLines.clear();
      eng::Texture2D* texture =
          onFirstUse ? cache->addImageOnFirstUse(name) : cache->addImage(name);
      EXPECT_TRUE(texture == nullptr || texture->getSdlTexture() == nullptr);
      EXPECT_TRUE(logged(name));
    }
  }
}

TEST_F(PngLayoutTest, AWholePictureOfAnyKindIsHandedOnWithItsSize) {
  for (Uint32 format : {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_RGB24}) {
    Bytes bytes = saved(format);
    eng::PngLayout layout(bytes);
    EXPECT_TRUE(layout.isWhole()) << layout.getDamage();
    EXPECT_EQ(layout.getWidth(), 48);
    EXPECT_EQ(layout.getHeight(), 40);
    Bytes trailing = bytes;
    trailing.push_back(0);
    EXPECT_TRUE(eng::PngLayout(trailing).isWhole()) << "bytes after the end chunk are not read";
  }
  EXPECT_FALSE(eng::PngLayout({'G', 'I', 'F', '8', '9', 'a'}).isPng());
}

} // namespace
