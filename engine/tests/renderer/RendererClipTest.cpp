#include "2d/EngineFixture.h"
#include "renderer/BlendFunc.h"
#include "renderer/PixelRect.h"
#include "renderer/Renderer.h"
#include "renderer/Vertex.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

using enginetest::EngineFixture;

constexpr int W = 64;
constexpr int H = 48;
// Pixels as RGBA32 reads them back on a little-endian machine.
constexpr Uint32 Cleared = 0xff2040c0;

struct Case {
  const char* name;
  eng::PixelRect outer;
  eng::PixelRect inner;
  // A pixel inside both clips, if they share one, and a pixel outside both.
  bool drawsInside;
  int insideX;
  int insideY;
};

class RendererClipTest : public EngineFixture {
protected:
  // Every kind of drawing the renderer makes, over the whole output, under two nested clips.
  std::vector<Uint32> drawEverythingUnder(const eng::PixelRect& outer,
                                          const eng::PixelRect& inner) {
    eng::Renderer* renderer = director->getRenderer();
    SDL_Renderer* sdl = renderer->getSdlRenderer();
    SDL_Texture* target =
        SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, W, H);
    SDL_Texture* picture =
        SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, W, H);
    std::vector<Uint32> texels(static_cast<std::size_t>(W * H), 0xff00ff00);
    SDL_UpdateTexture(picture, nullptr, texels.data(), W * 4);

    renderer->pushTarget(target, {0.0f, 0.0f});
    renderer->clear(eng::Color4B(0xc0, 0x40, 0x20, 0xff));
    renderer->pushClipPixels(outer);
    renderer->pushClipPixels(inner);
    // Well past the output's every edge, yet small enough for the software filler's
    // own scratch surfaces.
    const float lo = -100.0f;
    const float hi = 400.0f;
    eng::Vertex corners[4] = {
        {{lo, lo}, {255, 255, 255, 255}, {0.0f, 1.0f}},
        {{hi, lo}, {255, 255, 255, 255}, {1.0f, 1.0f}},
        {{lo, hi}, {255, 255, 255, 255}, {0.0f, 0.0f}},
        {{hi, hi}, {255, 255, 255, 255}, {1.0f, 0.0f}},
    };
    renderer->fillQuad(eng::BlendFunc::DISABLE, corners);
    renderer->drawQuad(picture, eng::BlendFunc::ALPHA_NON_PREMULTIPLIED, corners);
    renderer->drawPicture(picture, eng::BlendFunc::DISABLE);
    renderer->flush();
    renderer->popClipRect();
    renderer->popClipRect();
    std::vector<Uint32> pixels(static_cast<std::size_t>(W * H));
    SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), W * 4);
    renderer->popTarget();
    SDL_DestroyTexture(picture);
    SDL_DestroyTexture(target);
    return pixels;
  }
};

// Clips that share no pixel (a list scrolled past its frame inside another) must let
// nothing through, not everything: the renderer hands SDL their empty meeting.
TEST_F(RendererClipTest, ClipsThatShareNoPixelDrawNothing) {
  const Case cases[] = {
      {"overlapping clips draw where they meet", {8, 8, 24, 24}, {20, 20, 24, 24}, true, 24, 24},
      {"side by side", {0, 0, 16, 16}, {32, 0, 16, 16}, false, 0, 0},
      {"an inner clip of no width", {0, 0, 48, 48}, {10, 10, 0, 20}, false, 0, 0},
      {"an inner clip of no height", {0, 0, 48, 48}, {10, 10, 20, 0}, false, 0, 0},
      {"an inner clip off the output", {0, 0, W, H}, {W + 10, 0, 8, 8}, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Uint32> pixels = drawEverythingUnder(c.outer, c.inner);
    int drawn = 0;
    for (Uint32 p : pixels) {
      drawn += p != Cleared ? 1 : 0;
    }
    if (c.drawsInside) {
      EXPECT_NE(pixels[static_cast<std::size_t>(c.insideY * W + c.insideX)], Cleared);
      EXPECT_EQ(pixels[static_cast<std::size_t>(H - 1) * W + (W - 1)], Cleared);
    } else {
      EXPECT_EQ(drawn, 0);
    }
  }
}

} // namespace
