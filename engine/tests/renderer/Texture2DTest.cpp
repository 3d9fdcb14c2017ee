#include "renderer/Texture2D.h"
#include "2d/EngineFixture.h"
#include "base/RefPtr.h"
#include "renderer/Renderer.h"
#include "renderer/TextureCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using enginetest::EngineFixture;

constexpr int Side = 64;
constexpr int Screen = 256;

// Every channel and alpha varying across the picture: transparent rows, rows of
// every coverage, and nearly opaque ones (never a whole opaque row, which the
// renderer would copy unblended and so compare nothing).
SDL_Surface* makeGradient() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, Side, Side, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < Side; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < Side; ++x) {
      int alpha = y < 8 ? 0 : y < 40 ? (x * 37 + y * 11) % 256 : x == 0 ? 128 : 255;
      row[x] = SDL_MapRGBA(s->format, static_cast<Uint8>(x * 4), static_cast<Uint8>(y * 4),
                           static_cast<Uint8>((x * 7 + y * 3) % 256), static_cast<Uint8>(alpha));
    }
  }
  return s;
}

// A software device whose output is in a window's usual order (ARGB), not the
// headless screen's RGBA: the one that keeps pictures converted. Current while it lives.
class WindowOrderDevice : public EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    previous = eng::Renderer::getCurrent();
    output = SDL_CreateRGBSurfaceWithFormat(0, Screen, Screen, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(output, nullptr);
    sdl = SDL_CreateSoftwareRenderer(output);
    ASSERT_NE(sdl, nullptr);
    renderer = std::make_unique<eng::Renderer>(sdl);
    renderer->setOutputFormat(SDL_PIXELFORMAT_ARGB8888);
    renderer->setViewport(1, Screen);
    eng::Renderer::setCurrent(renderer.get());
  }

  void TearDown() override {
    held.clear();
    eng::TextureCache::getInstance()->removeAllTextures();
    renderer.reset();
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(output);
    eng::Renderer::setCurrent(previous);
    EngineFixture::TearDown();
  }

  // The picture as the device held it before: decoded RGBA, uploaded unconverted.
  eng::Texture2D* uploadedAsDecoded(SDL_Surface* pixels) {
    SDL_Texture* texture = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             pixels->w, pixels->h);
    SDL_UpdateTexture(texture, nullptr, pixels->pixels, pixels->pitch);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    eng::Texture2D* result = eng::Texture2D::create(texture, "as-decoded");
    held.emplace_back(result);
    return result;
  }

  static Uint32 formatOf(SDL_Texture* texture) {
    Uint32 format = 0;
    SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
    return format;
  }

  // A quad of the whole picture centred at (x, y), in design units.
  void draw(SDL_Texture* texture, const eng::BlendFunc& blend, float x, float y, float scale,
            float degrees, eng::Vertex::Color colour) {
    float half = Side * scale / 2;
    float c = std::cos(degrees * 3.14159265f / 180);
    float s = std::sin(degrees * 3.14159265f / 180);
    const float corners[4][4] = {
        {-half, -half, 0, 1}, {half, -half, 1, 1}, {-half, half, 0, 0}, {half, half, 1, 0}};
    eng::Vertex quad[4];
    for (int i = 0; i < 4; ++i) {
      float dx = corners[i][0];
      float dy = corners[i][1];
      quad[i] = {
          {x + dx * c - dy * s, y + dx * s + dy * c}, colour, {corners[i][2], corners[i][3]}};
    }
    renderer->drawQuad(texture, blend, quad);
  }

  std::vector<Uint8> readOutput() {
    renderer->flush();
    SDL_RenderFlush(sdl);
    std::vector<Uint8> pixels(static_cast<std::size_t>(Screen) * Screen * 4);
    SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), Screen * 4);
    return pixels;
  }

  eng::Renderer* previous = nullptr;
  SDL_Surface* output = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<eng::Renderer> renderer;
  std::vector<eng::RefPtr<eng::Texture2D>> held;
};

using Texture2DTest = WindowOrderDevice;

TEST_F(Texture2DTest, PicturesInTheScreensOrderDrawAsTheDecodedOnesDid) {
  SDL_Surface* gradient = makeGradient();
  IMG_SavePNG(gradient, (dir + "/gradient.png").c_str());
  IMG_SavePNG(gradient, (dir + "/backdrop.png").c_str());
  eng::TextureCache* cache = eng::TextureCache::getInstance();
  eng::Texture2D* reference = uploadedAsDecoded(gradient);
  // However a picture reaches the device: read in bands from its file, sent over
  // frames as a decoded surface, or handed over as a surface.
  eng::Texture2D* fromFile = cache->addImage("gradient.png");
  eng::Texture2D* overFrames = cache->addImage("backdrop.png");
  for (int i = 0; i < 100 && overFrames->isDecoding(); ++i) {
    cache->uploadDecoded(0.00002);
    SDL_Delay(1);
  }
  eng::Texture2D* fromSurface = cache->addImage(gradient, "surface");
  SDL_FreeSurface(gradient);
  ASSERT_NE(reference, nullptr);
  ASSERT_NE(fromFile, nullptr);
  ASSERT_NE(fromSurface, nullptr);
  for (eng::Texture2D* loaded : {fromFile, overFrames, fromSurface}) {
    EXPECT_EQ(formatOf(loaded->getSdlTexture()), static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888))
        << loaded->getKey() << " is kept in the screen's order";
  }

  struct Blend {
    const char* name;
    eng::BlendFunc func;
  };
  const Blend blends[] = {{"alpha", eng::BlendFunc::ALPHA_NON_PREMULTIPLIED},
                          {"additive", eng::BlendFunc::ADDITIVE},
                          {"disabled", eng::BlendFunc::DISABLE}};
  struct Placing {
    const char* name;
    float scale, degrees;
  };
  const Placing placings[] = {{"upright", 1, 0}, {"scaled", 1.5f, 0}, {"turned", 1, 20}};
  const eng::Vertex::Color colours[] = {
      {255, 255, 255, 255}, {255, 255, 255, 140}, {255, 120, 40, 255}, {255, 120, 40, 140}};
  // SDL blends matching orders with a faster rounding (x * a >> 8): a level or two.
  constexpr int Tolerance = 2;

  // Each picture over a backdrop of varied colour and coverage.
  auto frameWith = [&](eng::Texture2D* picture, const Blend& blend, const Placing& placing,
                       eng::Vertex::Color colour) {
    renderer->clear({30, 60, 90, 255});
    draw(overFrames->getSdlTexture(), eng::BlendFunc::ALPHA_NON_PREMULTIPLIED, 128, 128, 4, 0,
         {255, 255, 255, 255});
    draw(picture->getSdlTexture(), blend.func, 120, 130, placing.scale, placing.degrees, colour);
    return readOutput();
  };
  for (const Blend& blend : blends) {
    for (const Placing& placing : placings) {
      for (const eng::Vertex::Color& colour : colours) {
        std::vector<Uint8> before = frameWith(reference, blend, placing, colour);
        for (eng::Texture2D* loaded : {fromFile, fromSurface}) {
          std::vector<Uint8> after = frameWith(loaded, blend, placing, colour);
          int worst = 0;
          for (std::size_t i = 0; i < before.size(); ++i) {
            worst = std::max(worst, std::abs(before[i] - after[i]));
          }
          EXPECT_LE(worst, Tolerance)
              << loaded->getKey() << ", " << blend.name << ", " << placing.name << ", tint "
              << int(colour.g) << ", opacity " << int(colour.a);
        }
      }
    }
  }
}

TEST_F(Texture2DTest, BareSdlGetsThePictureAsDecoded) {
  SDL_Surface* gradient = makeGradient();
  eng::Texture2D* reference = uploadedAsDecoded(gradient);
  eng::Texture2D* loaded = eng::TextureCache::getInstance()->addImage(gradient, "loaded");
  SDL_FreeSurface(gradient);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(eng::Texture2D::copyAsDecoded(sdl, reference->getSdlTexture()), nullptr)
      << "a picture already as decoded needs no copy";
  SDL_Texture* copy = eng::Texture2D::copyAsDecoded(sdl, loaded->getSdlTexture());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(formatOf(copy), static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
  // Copied unblended, every channel of every pixel, alpha included, is the decoded one.
  auto copied = [&](SDL_Texture* texture) {
    renderer->clear({0, 0, 0, 0});
    draw(texture, eng::BlendFunc::DISABLE, Side / 2, Side / 2, 1, 0, {255, 255, 255, 255});
    return readOutput();
  };
  EXPECT_EQ(copied(copy), copied(reference->getSdlTexture()));
  SDL_DestroyTexture(copy);
}

} // namespace
