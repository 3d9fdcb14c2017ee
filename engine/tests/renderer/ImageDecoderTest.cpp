/*
 * Follows pictures from encoded bytes to drawn pixels when decoding may happen on a worker or on
 * the thread that needs the result. The first test takes surfaces straight from the decoder's
 * jobs; the others go through the texture cache, where a texture exists and has its size before
 * its pixels are ready. The decoder and the cache are reached as shared instances, so the tests
 * must hold whatever progress the workers have made.
 */
#include "renderer/detail/ImageDecoder.h"
#include "2d/EngineFixture.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "platform/FileUtils.h"
#include "renderer/TextureCache.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using enginetest::EngineFixture;

class ImageDecoderTest : public EngineFixture {
protected:
  // The file name depends on the size alone, so a second call with the same size writes over the
  // first picture. That does no harm to earlier callers because the bytes are read back before
  // returning.
  std::vector<unsigned char> pngBytes(int w, int h, eng::Color4B fill) {
    std::string name =
        writePicture("p" + std::to_string(w) + "x" + std::to_string(h) + ".png", w, h, fill);
    return eng::FileUtils::getInstance()->getDataFromFile(name);
  }
};

TEST_F(ImageDecoderTest, EveryJobGivesItsPictureWhetherAWorkerOrTheTakerDecodesIt) {
  struct Case {
    int w, h;
    eng::Color4B fill;
  };
  const Case cases[] = {{1, 1, {255, 0, 0, 255}},
                        {300, 20, {0, 255, 0, 128}},
                        {17, 900, {0, 0, 255, 0}},
                        {1024, 1024, {9, 8, 7, 6}}};
  eng::ImageDecoder* decoder = eng::ImageDecoder::getInstance();
  // The jobs are queued before the decoder is stopped, so in the second pass some may already be
  // decoded and others untouched; both kinds must give the same picture.
  for (bool stopFirst : {false, true}) {
    std::vector<std::shared_ptr<eng::ImageDecoder::Job>> jobs;
    for (const Case& c : cases) {
      jobs.push_back(decoder->decode(pngBytes(c.w, c.h, c.fill)));
    }
    if (stopFirst) {
      // Jobs no worker started are decoded by whoever takes them.
      decoder->stop();
    }
    for (std::size_t i = 0; i < jobs.size(); ++i) {
      const Case& c = cases[i];
      SDL_Surface* surface = eng::ImageDecoder::take(*jobs[i]);
      ASSERT_NE(surface, nullptr);
      EXPECT_EQ(surface->w, c.w);
      EXPECT_EQ(surface->h, c.h);
      Uint8 r = 0, g = 0, b = 0, a = 0;
      // One pixel is enough because the whole picture has a single fill. Only the 1 by 1 case has
      // alpha 255, so the others are checked by size and alpha alone.
      SDL_GetRGBA(*static_cast<Uint32*>(surface->pixels), surface->format, &r, &g, &b, &a);
      EXPECT_EQ(a, c.fill.a);
      if (c.fill.a == 255) {
        EXPECT_EQ(r, c.fill.r);
        EXPECT_EQ(g, c.fill.g);
      }
      // Taking a job hands its surface to the caller, who must free it; the job keeps nothing, so
      // a second take gives null.
      SDL_FreeSurface(surface);
      EXPECT_EQ(eng::ImageDecoder::take(*jobs[i]), nullptr) << "a job is taken once";
    }
  }
  // Bytes that are no picture still get a job, which is why the result can be dereferenced here;
  // the failure shows only as a null surface when it is taken.
  std::vector<unsigned char> junk(64, 7);
  EXPECT_EQ(eng::ImageDecoder::take(*decoder->decode(junk)), nullptr);
}

TEST_F(ImageDecoderTest, PictureIsSizedAtOnceAndABrokenOneDrawsNothingWithOneLine) {
  writePicture("fine.png", 40, 30, {255, 255, 255, 255});
  // A PNG header that promises a picture its body does not hold.
  std::vector<unsigned char> broken = pngBytes(50, 20, {0, 0, 0, 255});
  // The PNG signature takes 8 bytes and the header chunk 25, so 40 bytes keep the full header and
  // 7 bytes of the next chunk. The size of 50 by 20 can be read, but no pixel data is left.
  broken.resize(40);
  eng::FileUtils::writeStringToFile(std::string(broken.begin(), broken.end()), dir + "/broken.png");
  eng::TextureCache* cache = eng::TextureCache::getInstance();
  eng::Texture2D* fine = cache->addImage("fine.png");
  eng::Texture2D* bad = cache->addImage("broken.png");
  ASSERT_NE(fine, nullptr);
  ASSERT_NE(bad, nullptr);
  EXPECT_EQ(fine->getContentSize(), eng::Size(40, 30));
  EXPECT_EQ(bad->getContentSize(), eng::Size(50, 20));

  eng::Scene* scene = eng::Scene::create();
  eng::Sprite* shown = eng::Sprite::createWithTexture(fine);
  shown->setPosition(100, 100);
  eng::Sprite* missing = eng::Sprite::createWithTexture(bad);
  missing->setPosition(300, 100);
  scene->addChild(shown);
  scene->addChild(missing);
  director->runWithScene(scene);
  // Two frames are drawn so that a failure reported again on every draw would give more than the
  // single log line counted below.
  step(2);
  EXPECT_EQ(pixelAt(100, 100).r, 255);
  EXPECT_EQ(pixelAt(300, 100).r, 0);
  EXPECT_EQ(
      std::count_if(logLines.begin(), logLines.end(),
                    [](const std::string& l) { return l.find("broken.png") != std::string::npos; }),
      1);
}

TEST_F(ImageDecoderTest, APictureSentInBandsOverFramesDrawsEveryRow) {
  // Three bands of colour, taller together than one band of rows sent at a time.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 60, 600, 32, SDL_PIXELFORMAT_RGBA32);
  const SDL_Color colours[3] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};
  for (int i = 0; i < 3; ++i) {
    SDL_Rect band{0, i * 200, 60, 200};
    SDL_FillRect(s, &band, SDL_MapRGBA(s->format, colours[i].r, colours[i].g, colours[i].b, 255));
  }
  IMG_SavePNG(s, (dir + "/bands.png").c_str());
  SDL_FreeSurface(s);
  eng::TextureCache* cache = eng::TextureCache::getInstance();
  eng::Texture2D* texture = cache->addImage("bands.png");
  ASSERT_NE(texture, nullptr);
  // Frames with a little time each send a part; the first draw sends the rest.
  for (int i = 0; i < 50 && texture->isDecoding(); ++i) {
    // The loop ends after 50 rounds even if the picture is unfinished, so the step below may have
    // to complete it before drawing.
    cache->uploadDecoded(0.00002);
    SDL_Delay(1);
  }
  eng::Scene* scene = eng::Scene::create();
  eng::Sprite* sprite = eng::Sprite::createWithTexture(texture);
  sprite->setPosition(640, 384);
  scene->addChild(sprite);
  director->runWithScene(scene);
  step();
  EXPECT_FALSE(texture->isDecoding());
  // Drawing records tell pictures apart by their serial, whichever way they came.
  writePicture("whole.png", 8, 8, {9, 9, 9, 255});
  eng::Texture2D* whole = cache->addImage("whole.png");
  void* serial = SDL_GetTextureUserData(texture->getSdlTexture());
  EXPECT_NE(serial, nullptr);
  EXPECT_NE(SDL_GetTextureUserData(whole->getSdlTexture()), serial);
  // Picture rows run top down, design y bottom up: the first band is at the top.
  for (int i = 0; i < 3; ++i) {
    // The picture is 600 tall and centred at 384, so its top is at 684. The samples fall in the
    // middle of the bands, at 584, 384 and 184.
    SDL_Color c = pixelAt(640, 384 + 300 - 100 - 200 * i);
    EXPECT_EQ(c.r, colours[i].r) << "band " << i;
    EXPECT_EQ(c.g, colours[i].g) << "band " << i;
    EXPECT_EQ(c.b, colours[i].b) << "band " << i;
  }
}

TEST_F(ImageDecoderTest, PicturesDroppedBeforeTheyAreDrawnCostNothingLater) {
  eng::TextureCache* cache = eng::TextureCache::getInstance();
  for (int i = 0; i < 12; ++i) {
    writePicture("big" + std::to_string(i) + ".png", 512, 512, {1, 2, 3, 255});
    ASSERT_NE(cache->addImage("big" + std::to_string(i) + ".png"), nullptr);
  }
  // Some still queued, some being decoded, some done: none may leak or be touched
  // after it is gone.
  eng::AutoreleasePool::getInstance()->clear();
  // This comes after the pool is cleared, so that references waiting there for release cannot keep
  // a texture counted as used.
  cache->removeUnusedTextures();
  EXPECT_EQ(cache->getTextureCount(), 0u);
  eng::ImageDecoder::getInstance()->stop();
}

} // namespace
