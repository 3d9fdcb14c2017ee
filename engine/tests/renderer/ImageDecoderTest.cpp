#include "renderer/ImageDecoder.h"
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
      SDL_GetRGBA(*static_cast<Uint32*>(surface->pixels), surface->format, &r, &g, &b, &a);
      EXPECT_EQ(a, c.fill.a);
      if (c.fill.a == 255) {
        EXPECT_EQ(r, c.fill.r);
        EXPECT_EQ(g, c.fill.g);
      }
      SDL_FreeSurface(surface);
      EXPECT_EQ(eng::ImageDecoder::take(*jobs[i]), nullptr) << "a job is taken once";
    }
  }
  std::vector<unsigned char> junk(64, 7);
  EXPECT_EQ(eng::ImageDecoder::take(*decoder->decode(junk)), nullptr);
}

TEST_F(ImageDecoderTest, PictureIsSizedAtOnceAndABrokenOneDrawsNothingWithOneLine) {
  writePicture("fine.png", 40, 30, {255, 255, 255, 255});
  // A PNG header that promises a picture its body does not hold.
  std::vector<unsigned char> broken = pngBytes(50, 20, {0, 0, 0, 255});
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
  step(2);
  EXPECT_EQ(pixelAt(100, 100).r, 255);
  EXPECT_EQ(pixelAt(300, 100).r, 0);
  EXPECT_EQ(
      std::count_if(logLines.begin(), logLines.end(),
                    [](const std::string& l) { return l.find("broken.png") != std::string::npos; }),
      1);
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
  cache->removeUnusedTextures();
  EXPECT_EQ(cache->getTextureCount(), 0u);
  eng::ImageDecoder::getInstance()->stop();
}

} // namespace
