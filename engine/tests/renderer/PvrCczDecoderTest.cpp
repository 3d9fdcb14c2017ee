/*
 * Builds a tiny compressed atlas in memory and checks what PvrCczDecoder makes of it, whole or
 * damaged. The fixture's atlas() assembles the PVR header and pixels, deflates them and puts the
 * CCZ header in front; the refusal tests then alter single bytes or the length of that result. The
 * last test goes through TextureCache with real files to cover the choice between an atlas and a
 * PNG of the same base name.
 */
#include "renderer/detail/PvrCczDecoder.h"
#include "2d/EngineFixture.h"
#include "renderer/TextureCache.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

using enginetest::EngineFixture;

class PvrCczDecoderTest : public EngineFixture {
protected:
  // A 2 x 1 PVR v3 RGBA8888 picture with premultiplied colours, wrapped in "CCZ!".
  static std::vector<unsigned char> atlas(const char* magic = "CCZ!") {
    // A PVR v3 header takes 52 bytes; the fields not written below stay zero.
    std::vector<unsigned char> pvr(52, 0);
    auto le32 = [&pvr](std::size_t at, std::uint32_t v) {
      for (int i = 0; i < 4; ++i) {
        pvr[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(v >> (8 * i));
      }
    };
    // Stored low byte first, this is 'P', 'V', 'R', 3.
    le32(0, 0x03525650u);
    // The pixel format is four channel names followed by the bits of each. The count of 8 leaves
    // out the literal's closing null.
    std::memcpy(&pvr[8], "rgba\x08\x08\x08\x08", 8);
    // Height comes before width in this header: 1 at offset 24, then 2 at offset 28.
    le32(24, 1);
    le32(28, 2);
    // Opaque red, then half-transparent white stored premultiplied (128, 128, 128, 128).
    const unsigned char pixels[] = {255, 0, 0, 255, 128, 128, 128, 128};
    pvr.insert(pvr.end(), pixels, pixels + 8);
    uLongf size = compressBound(static_cast<uLong>(pvr.size()));
    std::vector<unsigned char> packed(size);
    compress(packed.data(), &size, pvr.data(), static_cast<uLong>(pvr.size()));
    // compress replaced size, at first the capacity from compressBound, with the length it really
    // wrote; the unused tail must go.
    packed.resize(size);
    // The last four bytes are the unpacked length, high byte first. It is 52 + 8 = 60 here, so one
    // byte holds it; a picture that brings the total past 255 would need the others too.
    const unsigned char header[] = {0, 0, 0, 1, 0, 0,
                                    0, 0, 0, 0, 0, static_cast<unsigned char>(pvr.size())};
    // Copied into place: GCC 12 at -O3 reads the growth of a four-byte vector as an
    // out-of-bounds copy (-Warray-bounds false positive).
    std::vector<unsigned char> out(4 + sizeof(header) + packed.size());
    std::memcpy(out.data(), magic, 4);
    std::memcpy(out.data() + 4, header, sizeof(header));
    std::memcpy(out.data() + 4 + sizeof(header), packed.data(), packed.size());
    return out;
  }
};

TEST_F(PvrCczDecoderTest, DecodesToStraightAlpha) {
  SDL_Surface* s = eng::PvrCczDecoder::decode(atlas());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 2);
  EXPECT_EQ(s->h, 1);
  auto* p = static_cast<Uint8*>(s->pixels);
  EXPECT_EQ(p[0], 255);
  EXPECT_EQ(p[1], 0);
  EXPECT_EQ(p[3], 255);
  // Dividing the alpha out gives 128 * 255 / 128 = 255.
  EXPECT_EQ(p[4], 255) << "premultiplied colour restored";
  EXPECT_EQ(p[7], 128);
  SDL_FreeSurface(s);
}

TEST_F(PvrCczDecoderTest, RefusesWhatItCannotRead) {
  std::vector<unsigned char> truncated = atlas();
  // Takes off the four-byte checksum that ends a zlib stream and two bytes of the deflated data
  // before it.
  truncated.resize(truncated.size() - 6);
  EXPECT_EQ(eng::PvrCczDecoder::decode(atlas("CCZp")), nullptr);
  EXPECT_EQ(eng::PvrCczDecoder::decode(truncated), nullptr);
  EXPECT_EQ(eng::PvrCczDecoder::decode({'P', 'N', 'G'}), nullptr);
  EXPECT_TRUE(logged("encrypted atlases are not supported"));
  EXPECT_TRUE(logged("not a CCZ atlas"));
}

// The claimed size is checked against what deflate could have packed into the file
// before anything is allocated for it.
TEST_F(PvrCczDecoderTest, ClaimedSizeBeyondThePackedDataIsRefusedUnread) {
  // A 16-byte header claiming 0x40000000 bytes, followed by a single packed byte.
  std::vector<unsigned char> claimsAGibibyte = {'C', 'C', 'Z', '!',  0, 0, 0, 1,   0,
                                                0,   0,   0,   0x40, 0, 0, 0, 0x78};
  EXPECT_EQ(eng::PvrCczDecoder::decode(claimsAGibibyte), nullptr);
  EXPECT_TRUE(logged("bad atlas length 1073741824 for 1 packed bytes"));
  std::vector<unsigned char> honest = atlas();
  honest[12] = 0;
  // The length field at bytes 12 to 15 now reads 00 10 00 3c, which is 1048576 + 60 = 1048636,
  // while the packed data is unchanged.
  honest[13] = 0x10;
  EXPECT_EQ(eng::PvrCczDecoder::decode(honest), nullptr);
  EXPECT_TRUE(logged("bad atlas length 1048636 for"));
}

TEST_F(PvrCczDecoderTest, TextureCacheReadsAtlasesOrTheirPngStandIn) {
  std::vector<unsigned char> data = atlas();
  // The temporary stream closes at the end of this statement, so the file is complete before
  // addImage reads it.
  std::ofstream(dir + "/real.pvr.ccz", std::ios::binary)
      .write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  // Five pixels wide against the atlas's two, so the width alone tells which file was loaded.
  writePicture("standin.png", 5, 3, {1, 2, 3, 255});
  auto* cache = eng::TextureCache::getInstance();
  eng::Texture2D* real = cache->addImage("real.pvr.ccz");
  ASSERT_NE(real, nullptr);
  EXPECT_EQ(real->getPixelsWide(), 2);
  eng::Texture2D* standIn = cache->addImage("standin.pvr.ccz");
  ASSERT_NE(standIn, nullptr);
  EXPECT_EQ(standIn->getPixelsWide(), 5);
  writeText("corrupt.png", "not a picture");
  EXPECT_EQ(cache->addImage("corrupt.png"), nullptr);
  EXPECT_TRUE(logged("cannot load image \"corrupt.png\""));
}

} // namespace
