/*
 * Covers both halves of a drawing shortcut: finding the longest run of picture rows that are
 * opaque right across, and copying those rows instead of blending them. The first test needs no
 * renderer and checks the search on small surfaces. The second passes the run found in a picture
 * to drawQuad and draws every case twice, with picture caches off and on. The pixels must be equal
 * both times, while the recorded device calls tell whether a copy took place.
 */
#include "renderer/detail/OpaqueRows.h"
#include "2d/EngineFixture.h"
#include "renderer/Renderer.h"
#include "renderer/detail/DrawRecording.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using enginetest::EngineFixture;

constexpr int PictureW = 16;
// The cases below divide by this to get texture coordinates, so it must match the number of rows
// listed in draw(); makePicture takes its height from the list, not from here.
constexpr int PictureH = 12;

// Each row's alpha (the same right across) unless a row lists one odd pixel.
struct Row {
  Uint8 alpha;
  // The default of -1 matches no column, so the row is even. {255, 7, 254} means opaque except for
  // pixel 7, which is one step short of it.
  int oddPixel = -1;
  Uint8 oddAlpha = 255;
};

// The caller frees the surface. Colours vary with column and row, so a row drawn in the wrong
// place shows.
SDL_Surface* makePicture(const std::vector<Row>& rows) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, PictureW, static_cast<int>(rows.size()),
                                                        32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < surface->h; ++y) {
    auto* p = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
    for (int x = 0; x < PictureW; ++x) {
      const Row& row = rows[static_cast<std::size_t>(y)];
      // For 16 columns and at most 12 rows nothing wraps: red reaches 240, green 220, and blue
      // falls to 120.
      p[4 * x] = static_cast<Uint8>(x * 16);
      p[4 * x + 1] = static_cast<Uint8>(y * 20);
      p[4 * x + 2] = static_cast<Uint8>(255 - x * 9);
      p[4 * x + 3] = x == row.oddPixel ? row.oddAlpha : row.alpha;
    }
  }
  return surface;
}

TEST(OpaqueRowsTest, FindsTheLongestRunOfRowsOpaqueRightAcross) {
  struct Case {
    const char* name;
    std::vector<Row> rows;
    // The range includes first and leaves out last: {2, 5} stands for rows 2, 3 and 4, and an
    // empty range has both equal. In the split case the run of two rows at the top loses to rows 3
    // to 5.
    eng::OpaqueRows expected;
  };
  const std::vector<Case> cases = {
      {"a fading top edge", {{0}, {128}, {255}, {255}, {255}}, {2, 5}},
      {"one see-through pixel splits a run",
       {{255}, {255}, {255, 7, 254}, {255}, {255}, {255}, {0}},
       {3, 6}},
      {"opaque throughout", {{255}, {255}, {255}}, {0, 3}},
      {"nothing opaque", {{0}, {254}, {1}}, {0, 0}},
  };
  for (const Case& c : cases) {
    SDL_Surface* surface = makePicture(c.rows);
    eng::OpaqueRows found = eng::OpaqueRows::find(surface);
    EXPECT_EQ(found.first, c.expected.first) << c.name;
    EXPECT_EQ(found.last, c.expected.last) << c.name;
    // The same rows read a row at a time, as a picture read in bands gives them.
    eng::OpaqueRows::Finder finder;
    // The finder has to carry an unfinished run from one call to the next, since here no call sees
    // more than one row.
    for (int y = 0; y < surface->h; ++y) {
      finder.addRows(static_cast<const unsigned char*>(surface->pixels) + y * surface->pitch,
                     static_cast<std::size_t>(surface->pitch), surface->w, 1);
    }
    EXPECT_EQ(finder.getResult().first, c.expected.first) << c.name << ", a row at a time";
    EXPECT_EQ(finder.getResult().last, c.expected.last) << c.name << ", a row at a time";
    SDL_FreeSurface(surface);
  }
  SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 4, 3, 24, SDL_PIXELFORMAT_RGB24);
  eng::OpaqueRows whole = eng::OpaqueRows::find(rgb);
  EXPECT_EQ(whole.last - whole.first, 3) << "a picture without alpha is opaque throughout";
  // A new surface starts with zeroed pixels, so a key of 0 matches every one of them and no opaque
  // row is left.
  SDL_SetColorKey(rgb, SDL_TRUE, 0);
  EXPECT_TRUE(eng::OpaqueRows::find(rgb).empty()) << "a colour key makes holes";
  SDL_FreeSurface(rgb);
  EXPECT_TRUE(eng::OpaqueRows::find(nullptr).empty());
}

class OpaqueCoreTest : public EngineFixture {
protected:
  struct Drawn {
    std::vector<Uint32> pixels;
    bool copied = false;
  };

  // The picture drawn over a checked backdrop; corners in device pixels (y down):
  // bottom-left, bottom-right, top-left, top-right.
  Drawn draw(const SDL_FPoint corners[4], const SDL_FPoint uv[4], Uint8 opacity, bool caches) {
    eng::Renderer* renderer = director->getRenderer();
    SDL_Renderer* sdl = renderer->getSdlRenderer();
    // The longest opaque run is rows 3 to 9; row 11 is opaque too, but row 10 cuts it off.
    SDL_Surface* surface = makePicture(
        {{0}, {90}, {200}, {255}, {255}, {255}, {255}, {255}, {255}, {255}, {128}, {255}});
    eng::OpaqueRows opaque = eng::OpaqueRows::find(surface);
    SDL_Texture* picture = SDL_CreateTextureFromSurface(sdl, surface);
    SDL_FreeSurface(surface);
    renderer->setViewport(1.0f, 768.0f);
    renderer->clear(eng::Color4B(0, 0, 0, 255));
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
    // The backdrop changes every 4 pixels, so blending that differs from the reference is not
    // hidden by an even ground. Only this 64 by 64 corner is painted and read back, so a case
    // should place its quad there.
    for (int y = 0; y < 64; y += 4) {
      for (int x = 0; x < 64; x += 4) {
        SDL_SetRenderDrawColor(sdl, static_cast<Uint8>(x * 4), 255 - static_cast<Uint8>(y * 4),
                               (x + y) % 8 == 0 ? 255 : 40, 255);
        SDL_Rect cell{x, y, 4, 4};
        SDL_RenderFillRect(sdl, &cell);
      }
    }
    eng::Vertex v[4];
    for (int k = 0; k < 4; ++k) {
      // Design y runs up from the bottom of a view 768 high, so a device y of 20 becomes 748.
      v[k] = {{corners[k].x, 768.0f - corners[k].y}, {255, 255, 255, opacity}, {uv[k].x, uv[k].y}};
    }
    eng::DrawRecording recording;
    renderer->setPictureCaches(caches);
    renderer->setRecording(&recording);
    renderer->drawQuad(picture, eng::BlendFunc::ALPHA_NON_PREMULTIPLIED, v, false, opaque);
    // Flushing sends the quad while the recording is still attached. The recording is a local, so
    // it must be detached before this method returns.
    renderer->flush();
    renderer->setRecording(nullptr);
    renderer->setPictureCaches(true);
    Drawn drawn;
    // A copied part is recognised by a device call with blending off, as the quad itself asks for
    // alpha blending.
    drawn.copied = std::any_of(
        recording.getCalls().begin(), recording.getCalls().end(),
        [](const eng::DrawRecording::Call& call) { return call.blend == SDL_BLENDMODE_NONE; });
    drawn.pixels.resize(64 * 64);
    SDL_Rect area{0, 0, 64, 64};
    SDL_RenderReadPixels(sdl, &area, SDL_PIXELFORMAT_RGBA32, drawn.pixels.data(), 64 * 4);
    SDL_DestroyTexture(picture);
    return drawn;
  }
};

TEST_F(OpaqueCoreTest, CopiesOpaqueRowsOnlyWhereBlendingWouldMakeTheSamePixels) {
  struct Case {
    const char* name;
    float x;
    float y;
    float width;
    float height;
    float vTop;
    float vBottom;
    Uint8 opacity;
    bool copied;
  };
  const float h = static_cast<float>(PictureH);
  // A copy is expected when the quad shows some of rows 3 to 9 upright and at their own height.
  // Starting at 8 / 12 with four rows shows rows 8 to 11, of which 8 and 9 can be copied; ending
  // at 3 / 12 shows only rows 0 to 2, so nothing can.
  const std::vector<Case> cases = {
      {"upright at whole pixels", 10, 20, PictureW, PictureH, 0, 1, 255, true},
      {"between pixels across", 10.5f, 20, PictureW, PictureH, 0, 1, 255, true},
      {"the bottom rows only", 3, 5, PictureW, 4, 8 / h, 1, 255, true},
      {"the fading rows only", 3, 5, PictureW, 3, 0, 3 / h, 255, false},
      {"upside down", 10, 20, PictureW, PictureH, 1, 0, 255, false},
      {"twice as tall", 10, 20, PictureW, 2 * PictureH, 0, 1, 255, false},
      {"between pixels down", 10, 20.5f, PictureW, PictureH, 0, 1, 255, true},
      {"cut by the top edge", 10, -3, PictureW, PictureH, 0, 1, 255, true},
      {"cut by the top edge between pixels", 10, -3.5f, PictureW, PictureH, 0, 1, 255, false},
      {"between pixels, a part of a pixel taller", 10, 20.5f, PictureW, 12.25f, 0, 1, 255, false},
      {"see-through", 10, 20, PictureW, PictureH, 0, 1, 200, false},
  };
  for (const Case& c : cases) {
    SDL_FPoint corners[4] = {
        {c.x, c.y + c.height}, {c.x + c.width, c.y + c.height}, {c.x, c.y}, {c.x + c.width, c.y}};
    SDL_FPoint uv[4] = {{0, c.vBottom}, {1, c.vBottom}, {0, c.vTop}, {1, c.vTop}};
    Drawn blended = draw(corners, uv, c.opacity, false);
    Drawn drawn = draw(corners, uv, c.opacity, true);
    // The drawing with caches off is the reference, so it must hold no copy itself, or equal
    // pixels would prove nothing.
    EXPECT_FALSE(blended.copied) << c.name;
    EXPECT_EQ(drawn.copied, c.copied) << c.name;
    EXPECT_EQ(drawn.pixels, blended.pixels) << c.name;
  }
}

} // namespace
