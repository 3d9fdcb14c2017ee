/*
 * Checks a reader that decodes plain RGBA PNG files a few rows at a time against SDL_image, which
 * decodes them whole. The pictures are generated, saved as PNG and read back as bytes, then either
 * given to the reader directly or drawn through a sprite. Other kinds of picture must be declined
 * from the start, while a file whose header is whole but whose pixels are cut short is accepted
 * first and fails when its rows are read.
 */
#include "renderer/PngRowReader.h"
#include "2d/EngineFixture.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "platform/FileUtils.h"
#include "renderer/TextureCache.h"
#include "renderer/detail/ImageDecoder.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using enginetest::EngineFixture;

class PngRowReaderTest : public EngineFixture {
protected:
  // Every pixel differs from its neighbours, so a row put in the wrong place shows.
  static SDL_Surface* pattern(int w, int h, Uint32 format) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y) {
      auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
      for (int x = 0; x < w; ++x) {
        // The casts let values wrap at 256, which is fine for a pattern. Alpha stays between 56
        // and 255, so no pixel is fully clear.
        row[x * 4] = static_cast<Uint8>(x * 7 + y);
        row[x * 4 + 1] = static_cast<Uint8>(y * 3);
        row[x * 4 + 2] = static_cast<Uint8>(x ^ y);
        row[x * 4 + 3] = static_cast<Uint8>(255 - (x + y) % 200);
      }
    }
    if (format == SDL_PIXELFORMAT_RGBA32) {
      return s;
    }
    // The conversion to a format without alpha is what makes the saved file one that the reader
    // should decline.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, format, 0);
    SDL_FreeSurface(s);
    return converted;
  }

  // Takes over the surface and frees it, so a caller can pass the result of pattern() directly and
  // must not use the surface afterwards.
  std::vector<unsigned char> save(const std::string& name, SDL_Surface* s) {
    std::string path = (std::filesystem::path(dir) / name).string();
    EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0);
    SDL_FreeSurface(s);
    return eng::FileUtils::getInstance()->getDataFromFile(name);
  }

  // The picture as the general decoder gives it, in RGBA byte order.
  static std::vector<unsigned char> decodedWhole(const std::vector<unsigned char>& bytes) {
    // The final 1 makes SDL_image close the stream itself, so only the surface is left to free.
    SDL_Surface* loaded =
        IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    std::vector<unsigned char> pixels;
    for (int y = 0; y < rgba->h; ++y) {
      auto* row = static_cast<const unsigned char*>(rgba->pixels) + y * rgba->pitch;
      // Rows are copied one by one because the pitch may be wider than the pixels, while the
      // reader's output is packed with no gaps.
      pixels.insert(pixels.end(), row, row + rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    return pixels;
  }
};

TEST_F(PngRowReaderTest, BandsOfAnySizeGiveThePixelsTheGeneralDecoderGives) {
  struct Case {
    int w, h, band;
  };
  // The heights leave short last bands: 300 rows in bands of 128 are read as 128, 128 and 44, and
  // 129 rows leave a single one. The last case reads the whole picture in one call.
  const Case cases[] = {{1, 1, 1}, {33, 300, 128}, {300, 17, 5}, {64, 129, 128}, {5, 40, 40}};
  for (const Case& c : cases) {
    std::vector<unsigned char> bytes = save("p.png", pattern(c.w, c.h, SDL_PIXELFORMAT_RGBA32));
    ASSERT_TRUE(eng::PngRowReader::isPlainRgba(bytes));
    eng::PngRowReader reader(bytes);
    ASSERT_TRUE(reader.isGood());
    ASSERT_EQ(reader.getWidth(), c.w);
    ASSERT_EQ(reader.getHeight(), c.h);
    std::vector<unsigned char> pixels(static_cast<std::size_t>(c.w * c.h * 4));
    for (int row = 0; row < c.h; row += c.band) {
      // Each call goes on from where the previous one stopped, so only the target moves. The last
      // band is shortened so as not to ask for more rows than the picture has.
      ASSERT_TRUE(reader.readRows(pixels.data() + static_cast<std::size_t>(row * c.w * 4),
                                  static_cast<std::size_t>(c.w * 4), std::min(c.band, c.h - row)));
    }
    EXPECT_EQ(pixels, decodedWhole(bytes)) << c.w << "x" << c.h << " in bands of " << c.band;
  }
}

TEST_F(PngRowReaderTest, OtherPicturesAreLeftToTheGeneralDecoderAndDamageIsReported) {
  std::vector<unsigned char> plain = save("plain.png", pattern(40, 300, SDL_PIXELFORMAT_RGBA32));
  struct Case {
    const char* what;
    std::vector<unsigned char> bytes;
  };
  const Case declined[] = {
      {"no alpha", save("rgb.png", pattern(8, 8, SDL_PIXELFORMAT_RGB24))},
      {"no picture", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'}},
      {"header cut", std::vector<unsigned char>(plain.begin(), plain.begin() + 20)},
  };
  for (const Case& c : declined) {
    EXPECT_FALSE(eng::PngRowReader::isPlainRgba(c.bytes)) << c.what;
    EXPECT_FALSE(eng::PngRowReader(c.bytes).isGood()) << c.what;
  }

  // Half of the file still holds the whole header, so the reader starts out good. The damage shows
  // only when the compressed rows run out, and from then on even a single row is refused.
  std::vector<unsigned char> cut(plain.begin(), plain.begin() + plain.size() / 2);
  eng::PngRowReader reader(cut);
  ASSERT_TRUE(reader.isGood()) << "the header is whole";
  std::vector<unsigned char> rows(40 * 4 * 300);
  EXPECT_FALSE(reader.readRows(rows.data(), 40 * 4, 300));
  EXPECT_FALSE(reader.isGood());
  EXPECT_FALSE(reader.readRows(rows.data(), 40 * 4, 1)) << "a damaged file stays damaged";
}

TEST_F(PngRowReaderTest, APictureNoWorkerStartedIsDrawnFromItsBandsAndADamagedOneIsNot) {
  // Jobs nobody started are read on this thread, a band at a time.
  eng::ImageDecoder::getInstance()->stop();
  SDL_Surface* halves = SDL_CreateRGBSurfaceWithFormat(0, 64, 400, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(halves, nullptr, SDL_MapRGBA(halves->format, 255, 0, 0, 255));
  SDL_Rect lower{0, 200, 64, 200};
  SDL_FillRect(halves, &lower, SDL_MapRGBA(halves->format, 0, 0, 255, 255));
  std::vector<unsigned char> bytes = save("halves.png", halves);
  // The signature and header chunk take 33 of these 60 bytes; the other 27 are far too few for 400
  // rows.
  std::vector<unsigned char> cut(bytes.begin(), bytes.begin() + 60);
  eng::FileUtils::writeStringToFile(std::string(cut.begin(), cut.end()),
                                    (std::filesystem::path(dir) / "cut.png").string());

  eng::Scene* scene = eng::Scene::create();
  eng::Sprite* whole = eng::Sprite::create("halves.png");
  ASSERT_NE(whole, nullptr);
  whole->setPosition(100, 300);
  scene->addChild(whole);
  // Creating the sprite may fail or succeed for the damaged file, and both are accepted. What
  // counts is that nothing is drawn at its place and that the log names the file.
  if (eng::Sprite* damaged = eng::Sprite::create("cut.png")) {
    damaged->setPosition(600, 300);
    scene->addChild(damaged);
  }
  director->runWithScene(scene);
  step();

  // The picture is 400 tall and centred at 300, so it covers 100 to 500. With y running up, 450
  // lies in the red upper half and 150 in the blue lower one.
  SDL_Color top = pixelAt(100, 450);
  SDL_Color bottom = pixelAt(100, 150);
  EXPECT_EQ(top.r, 255);
  EXPECT_EQ(top.b, 0);
  EXPECT_EQ(bottom.r, 0);
  EXPECT_EQ(bottom.b, 255);
  SDL_Color empty = pixelAt(600, 300);
  EXPECT_EQ(empty.r, 0);
  EXPECT_EQ(empty.b, 0);
  EXPECT_TRUE(logged("cut.png"));
}

} // namespace
