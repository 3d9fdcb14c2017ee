#include "2d/EngineFixture.h"
#include "renderer/DrawList.h"
#include "renderer/Renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace {

using enginetest::EngineFixture;

constexpr int Width = 1280;
constexpr int Height = 768;

struct Case {
  const char* what;
  float length;
  float thickness;
  // Centre in device pixels.
  float cx;
  float cy;
  eng::Vertex::Color tint;
  eng::BlendFunc blend;
  bool textured;
  bool uvTurned;
  std::optional<eng::PixelRect> outerClip;
  bool captured;
};

class LongQuadBandsTest : public EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    SDL_Renderer* sdl = director->getRenderer()->getSdlRenderer();
    // Every texel its own colour, every other one translucent: a texel mapped
    // elsewhere, a pixel missed or blended twice shows.
    constexpr int W = 97;
    constexpr int H = 13;
    texture = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, W, H);
    ASSERT_NE(texture, nullptr);
    std::vector<Uint8> texels;
    for (int y = 0; y < H; ++y) {
      for (int x = 0; x < W; ++x) {
        texels.push_back(static_cast<Uint8>(x * 5 % 256));
        texels.push_back(static_cast<Uint8>(y * 19));
        texels.push_back(static_cast<Uint8>(255 - x * 2));
        texels.push_back((x + y) % 2 == 0 ? 255 : 120);
      }
    }
    SDL_UpdateTexture(texture, nullptr, texels.data(), W * 4);
  }

  void TearDown() override {
    director->getRenderer()->setPictureCaches(true);
    SDL_DestroyTexture(texture);
    EngineFixture::TearDown();
  }

  // The case's quad turned by degrees, drawn over a backdrop with the device's
  // shortcuts (bands) or without; the output's pixels, and the device calls made.
  std::vector<Uint32> draw(const Case& c, float degrees, bool shortcuts, int* calls) {
    eng::Renderer* renderer = director->getRenderer();
    SDL_Renderer* sdl = renderer->getSdlRenderer();
    renderer->setPictureCaches(shortcuts);
    renderer->dropPictures();
    renderer->setViewport(1.0f, static_cast<float>(Height));
    renderer->clear(eng::Color4B(40, 90, 60, 255));
    float a = degrees * std::numbers::pi_v<float> / 180.0f;
    // Along the quad and across it, on a device whose y runs down.
    float ux = std::cos(a) * c.length * 0.5f;
    float uy = -std::sin(a) * c.length * 0.5f;
    float nx = std::sin(a) * c.thickness * 0.5f;
    float ny = std::cos(a) * c.thickness * 0.5f;
    auto corner = [&](float along, float across, float u, float v) {
      float px = c.cx + along * ux + across * nx;
      float py = c.cy + along * uy + across * ny;
      return eng::Vertex{{px, static_cast<float>(Height) - py}, c.tint, {u, v}};
    };
    eng::Vertex quad[4] = {corner(-1, 1, 0, 1), corner(1, 1, 1, 1), corner(-1, -1, 0, 0),
                           corner(1, -1, 1, 0)};
    renderer->flush();
    renderer->resetDrawCalls();
    if (c.outerClip) {
      renderer->pushClipPixels(*c.outerClip);
    }
    eng::DrawList list;
    if (c.captured) {
      renderer->startCapture(&list);
    }
    if (c.textured) {
      renderer->drawQuad(texture, c.blend, quad, c.uvTurned);
    } else {
      renderer->fillQuad(c.blend, quad);
    }
    if (c.captured) {
      renderer->stopCapture();
      renderer->replay(list);
    }
    renderer->flush();
    if (c.outerClip) {
      renderer->popClipRect();
    }
    *calls = renderer->getDrawCalls();
    std::vector<Uint32> pixels(static_cast<std::size_t>(Width * Height));
    SDL_Rect whole{0, 0, Width, Height};
    SDL_RenderReadPixels(sdl, &whole, SDL_PIXELFORMAT_RGBA32, pixels.data(), Width * 4);
    return pixels;
  }

  SDL_Texture* texture = nullptr;
};

// Drawn in bands along its length, a long turned quad fills exactly the pixels, with
// exactly the texels and blending, that it fills drawn whole: whatever its angle,
// width, tint, blend, texture packing, an outer clip, the output's edge, or a list
// captured and replayed.
TEST_F(LongQuadBandsTest, LongTurnedQuadsDrawTheSamePixelsInBandsAsWhole) {
  const eng::Vertex::Color white{255, 255, 255, 255};
  const eng::Vertex::Color tinted{255, 140, 90, 170};
  const Case cases[] = {
      {"a thin wire", 700.3f, 6.2f, 640.4f, 380.7f, white, eng::BlendFunc::ALPHA_NON_PREMULTIPLIED,
       true, false, std::nullopt, false},
      {"a wide beam", 650.0f, 60.5f, 600.2f, 400.3f, white, eng::BlendFunc::ALPHA_NON_PREMULTIPLIED,
       true, false, std::nullopt, false},
      {"tinted and faded", 700.7f, 9.0f, 620.6f, 390.1f, tinted,
       eng::BlendFunc::ALPHA_NON_PREMULTIPLIED, true, false, std::nullopt, false},
      {"added", 720.0f, 7.4f, 650.5f, 370.5f, tinted, eng::BlendFunc::ADDITIVE, true, false,
       std::nullopt, false},
      {"unblended", 700.0f, 8.0f, 640.0f, 384.0f, white, eng::BlendFunc::DISABLE, true, false,
       std::nullopt, false},
      {"packed turned in its sheet", 690.2f, 6.8f, 630.3f, 380.9f, white,
       eng::BlendFunc::ALPHA_NON_PREMULTIPLIED, true, true, std::nullopt, false},
      {"one colour, untextured", 700.5f, 5.5f, 640.5f, 380.5f, tinted,
       eng::BlendFunc::ALPHA_NON_PREMULTIPLIED, false, false, std::nullopt, false},
      {"across the output's left edge", 900.0f, 7.0f, 60.3f, 300.6f, white,
       eng::BlendFunc::ALPHA_NON_PREMULTIPLIED, true, false, std::nullopt, false},
      {"under a clip of its own", 700.0f, 7.0f, 640.0f, 380.0f, tinted,
       eng::BlendFunc::ALPHA_NON_PREMULTIPLIED, true, false, eng::PixelRect{301, 177, 413, 259},
       false},
      {"captured and replayed", 700.0f, 6.5f, 640.8f, 383.3f, tinted,
       eng::BlendFunc::ALPHA_NON_PREMULTIPLIED, true, false, std::nullopt, true},
  };
  const float angles[] = {0.0f, 3.0f, 17.5f, 40.0f, 45.0f, 63.2f, 88.0f, 90.0f};
  for (const Case& c : cases) {
    for (float degrees : angles) {
      SCOPED_TRACE(testing::Message() << c.what << " at " << degrees << " degrees");
      int wholeCalls = 0;
      int bandedCalls = 0;
      std::vector<Uint32> whole = draw(c, degrees, false, &wholeCalls);
      std::vector<Uint32> banded = draw(c, degrees, true, &bandedCalls);
      long differing = 0;
      long drawn = 0;
      for (std::size_t i = 0; i < whole.size(); ++i) {
        differing += whole[i] != banded[i] ? 1 : 0;
        drawn += whole[i] != whole.back() ? 1 : 0;
      }
      EXPECT_EQ(differing, 0);
      // Some pixels differ from the backdrop's last one: the quad was drawn at all.
      EXPECT_GT(drawn, 0);
      if (degrees == 40.0f && !c.outerClip) {
        EXPECT_GT(bandedCalls, wholeCalls) << "the quad was not drawn in bands";
      }
    }
  }
}

} // namespace
