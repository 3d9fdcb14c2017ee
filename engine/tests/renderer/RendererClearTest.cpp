#include "2d/EngineFixture.h"
#include "renderer/BlendFunc.h"
#include "renderer/DrawList.h"
#include "renderer/Renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using enginetest::EngineFixture;

constexpr int W = 64;
constexpr int H = 48;
// Pixels as RGBA32 reads them back on a little-endian machine.
constexpr Uint32 Cleared = 0xff2040c0;
constexpr Uint32 Pictured = 0xff00ff00;

// What follows a clear of the output, and where the clear colour must still show.
enum class Then {
  Nothing,                 // the frame ends with nothing drawn
  TransparentPicture,      // a picture blended over the whole output
  OpaquePictureInViewport, // an unblended picture into a viewport smaller than the output
  // Work that does not draw on the output: another target cleared to another colour and
  // drawn on, a drawing recorded into a list; then an opaque picture into a viewport.
  OtherTargetThenPictureInViewport,
  RecordingThenPictureInViewport
};

struct Case {
  const char* name;
  Then then;
  // The pixel read back at (0, 0) and at the centre.
  Uint32 corner;
  Uint32 centre;
};

class RendererClearTest : public EngineFixture {
protected:
  std::vector<Uint32> frame(Then then) {
    eng::Renderer* renderer = director->getRenderer();
    SDL_Renderer* sdl = renderer->getSdlRenderer();
    SDL_Texture* target =
        SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, W, H);
    SDL_Texture* picture =
        SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, W, H);
    Uint32 texel = then == Then::TransparentPicture ? 0x0000ff00 : Pictured;
    std::vector<Uint32> texels(static_cast<std::size_t>(W * H), texel);
    SDL_UpdateTexture(picture, nullptr, texels.data(), W * 4);

    renderer->pushTarget(target, {0.0f, 0.0f});
    renderer->clear(eng::Color4B(0xc0, 0x40, 0x20, 0xff));
    SDL_Rect viewport{W / 4, H / 4, W / 2, H / 2};
    switch (then) {
    case Then::Nothing:
      break;
    case Then::TransparentPicture:
      renderer->drawPicture(picture, eng::BlendFunc::ALPHA_NON_PREMULTIPLIED);
      break;
    case Then::OtherTargetThenPictureInViewport: {
      SDL_Texture* other =
          SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, W, H);
      renderer->pushTarget(other, {0.0f, 0.0f});
      renderer->clear(eng::Color4B(0x00, 0x00, 0xff, 0xff));
      renderer->drawPicture(picture, eng::BlendFunc::ALPHA_NON_PREMULTIPLIED);
      renderer->popTarget();
      SDL_DestroyTexture(other);
      SDL_RenderSetViewport(sdl, &viewport);
      renderer->drawPicture(picture, eng::BlendFunc::DISABLE);
      SDL_RenderSetViewport(sdl, nullptr);
      break;
    }
    case Then::RecordingThenPictureInViewport: {
      eng::DrawList list;
      renderer->startCapture(&list);
      renderer->drawPicture(picture, eng::BlendFunc::DISABLE);
      renderer->stopCapture();
      SDL_RenderSetViewport(sdl, &viewport);
      renderer->drawPicture(picture, eng::BlendFunc::DISABLE);
      SDL_RenderSetViewport(sdl, nullptr);
      break;
    }
    case Then::OpaquePictureInViewport:
      SDL_RenderSetViewport(sdl, &viewport);
      renderer->drawPicture(picture, eng::BlendFunc::DISABLE);
      SDL_RenderSetViewport(sdl, nullptr);
      break;
    }
    renderer->flush();
    std::vector<Uint32> pixels(static_cast<std::size_t>(W * H));
    SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), W * 4);
    renderer->popTarget();
    SDL_DestroyTexture(picture);
    SDL_DestroyTexture(target);
    return pixels;
  }
};

// A clear waits for the next drawing; whatever that drawing is, the pixels it does
// not set must come out cleared.
TEST_F(RendererClearTest, TheClearColourShowsWhereverLaterDrawingLeavesItVisible) {
  const Case cases[] = {
      {"nothing drawn", Then::Nothing, Cleared, Cleared},
      {"transparent picture blended over it", Then::TransparentPicture, Cleared, Cleared},
      {"opaque picture into a smaller viewport", Then::OpaquePictureInViewport, Cleared, Pictured},
      {"another target cleared and drawn on between", Then::OtherTargetThenPictureInViewport,
       Cleared, Pictured},
      {"a drawing recorded between", Then::RecordingThenPictureInViewport, Cleared, Pictured},
  };
  for (const Case& c : cases) {
    std::vector<Uint32> pixels = frame(c.then);
    SCOPED_TRACE(c.name);
    EXPECT_EQ(pixels[0], c.corner);
    EXPECT_EQ(pixels[(H / 2) * W + W / 2], c.centre);
  }
}

} // namespace
