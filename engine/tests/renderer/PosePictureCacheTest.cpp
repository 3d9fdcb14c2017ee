/*
 * Draws poses made of turned, tinted quads into an off-screen target and checks that the single
 * picture PosePictureCache substitutes for them gives nearly the same pixels. The fixture owns the
 * source texture and the target, and keeps that target bound while a test runs. A pose goes
 * through substitute until it is pictured; the parts and the picture are then drawn on the same
 * ground and compared channel by channel. The second test leaves drawing aside and counts how
 * often a loop of poses too long for the cache's budget is answered with a picture.
 */
#include "renderer/detail/PosePictureCache.h"
#include "2d/EngineFixture.h"
#include "renderer/Renderer.h"
#include "renderer/detail/SdlGeometry.h"
#include "renderer/detail/TurnedQuadCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

using enginetest::EngineFixture;
using Part = eng::PosePictureCache::Part;

constexpr int kSize = 256;
// Two triangles, 0-1-2 and 2-1-3, that share the diagonal between corners 1 and 2. This fits the
// corner order part() writes: bottom-left, bottom-right, top-left, top-right.
constexpr int kPlain[6] = {0, 1, 2, 2, 1, 3};

class PosePictureCacheTest : public EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    sdl = director->getRenderer()->getSdlRenderer();
    format = eng::Renderer::withAlpha(director->getRenderer()->getOutputFormat());
    // Transparent but for a middle with a translucent stripe: a picture cut or placed
    // a pixel wrong, or blended twice, shows.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
    // Covers x 14 to 25 and y 12 to 27 of the 40 x 40 surface, so 14 empty columns remain on
    // either side and 12 empty rows above and below for the cache to cut away.
    SDL_Rect middle{14, 12, 12, 16};
    SDL_FillRect(s, &middle, SDL_MapRGBA(s->format, 240, 190, 30, 255));
    SDL_Rect stripe{18, 12, 3, 16};
    // SDL_FillRect overwrites instead of blending, so these three columns end up with alpha 120
    // and not with a mix of blue and the opaque middle.
    SDL_FillRect(s, &stripe, SDL_MapRGBA(s->format, 30, 60, 220, 120));
    texture = SDL_CreateTextureFromSurface(sdl, s);
    SDL_FreeSurface(s);
    ASSERT_NE(texture, nullptr);
    target = SDL_CreateTexture(sdl, format, SDL_TEXTUREACCESS_TARGET, kSize, kSize);
    ASSERT_NE(target, nullptr);
    // Remembered before the switch so that TearDown can hand the renderer back as it was found,
    // and do so before the target is destroyed.
    previous = SDL_GetRenderTarget(sdl);
    SDL_SetRenderTarget(sdl, target);
  }
  void TearDown() override {
    SDL_SetRenderTarget(sdl, previous);
    SDL_DestroyTexture(target);
    SDL_DestroyTexture(texture);
    EngineFixture::TearDown();
  }

  // The texture turned by degrees about centre, tinted.
  Part part(float degrees, float cx, float cy, eng::Vertex::Color tint) const {
    Part p{};
    p.texture = texture;
    const float c = std::cos(degrees * 3.14159265f / 180.0f);
    const float s = std::sin(degrees * 3.14159265f / 180.0f);
    const float corners[4][2] = {{-20, 20}, {20, 20}, {-20, -20}, {20, -20}};
    const float uvs[4][2] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    for (int i = 0; i < 4; ++i) {
      float x = corners[i][0];
      float y = corners[i][1];
      // With y pointing down, a positive angle turns clockwise on screen: at 90 degrees the corner
      // (20, 20) lands at (cx - 20, cy + 20), so bottom-right becomes bottom-left.
      p.corners[i].position = {cx + x * c - y * s, cy + x * s + y * c};
      p.corners[i].color = tint;
      p.corners[i].texCoord = {uvs[i][0], uvs[i][1]};
    }
    return p;
  }

  // The target's pixels after an opaque ground and the given quads blended on it.
  std::vector<std::uint32_t> drawn(const std::vector<Part>& quads) const {
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl, 40, 90, 160, 255);
    SDL_RenderClear(sdl);
    for (const Part& q : quads) {
      // Set for each quad because q may be the cache's own picture, whose texture was not created
      // by this fixture.
      SDL_SetTextureBlendMode(q.texture, SDL_BLENDMODE_BLEND);
      SDL_RenderGeometry(sdl, q.texture, eng::toSdlVertices(q.corners), 4, kPlain, 6);
    }
    std::vector<std::uint32_t> pixels(kSize * kSize);
    // Both the drawing above and this read use whatever target is bound, so the comparison relies
    // on substitute leaving the fixture's target bound when it returns.
    SDL_RenderReadPixels(sdl, nullptr, format, pixels.data(), kSize * 4);
    return pixels;
  }

  // Shown once, then again: the second time it is pictured.
  bool pictured(eng::PosePictureCache& cache, const std::vector<Part>& pose, Part& picture) {
    picture.texture = nullptr;
    // The result of the first showing is dropped on purpose; only the second call's answer
    // matters. No endFrame comes between the two, so both showings fall in one frame.
    cache.substitute(sdl, format, pose, turned, &picture.texture, picture.corners);
    return cache.substitute(sdl, format, pose, turned, &picture.texture, picture.corners);
  }

  SDL_Renderer* sdl = nullptr;
  std::uint32_t format = 0;
  SDL_Texture* texture = nullptr;
  SDL_Texture* target = nullptr;
  SDL_Texture* previous = nullptr;
  eng::TurnedQuadCache turned;
};

// Compares the four bytes of each pixel separately, so it works for any 32-bit format as long as
// both images use the same one: 0xff102030 against 0xff122030 gives 2. The loop runs over a's
// length, so b must be at least as long.
int largestDifference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  int largest = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    for (int shift = 0; shift < 32; shift += 8) {
      int x = static_cast<int>((a[i] >> shift) & 0xffu);
      int y = static_cast<int>((b[i] >> shift) & 0xffu);
      largest = std::max(largest, std::abs(x - y));
    }
  }
  return largest;
}

TEST_F(PosePictureCacheTest, APictureCutToWhatItCoversDrawsWhatThePartsDrawInTurn) {
  const eng::Vertex::Color white{255, 255, 255, 255};
  const eng::Vertex::Color faded{255, 160, 120, 150};
  struct Case {
    const char* name;
    std::vector<Part> pose;
  };
  const Case cases[] = {
      {"turned at a fraction of a pixel", {part(30.0f, 100.3f, 120.6f, white)}},
      {"two overlapping, tinted and faded",
       {part(-15.0f, 90.5f, 110.25f, white), part(60.0f, 104.75f, 118.5f, faded)}},
      {"upright under turned",
       {part(0.0f, 100.0f, 100.0f, white), part(95.0f, 110.4f, 112.8f, faded)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new cache for each case, so that getPictureBytes counts this pose's picture alone.
    eng::PosePictureCache cache;
    Part picture{};
    ASSERT_TRUE(pictured(cache, c.pose, picture));
    // The picture is an upright rectangle in the same corner order as the parts: corner 1 lies
    // right of corner 0, and corner 2 above it, which with y down makes the height 0 minus 2.
    int width = static_cast<int>(picture.corners[1].position.x - picture.corners[0].position.x);
    int height = static_cast<int>(picture.corners[0].position.y - picture.corners[2].position.y);
    EXPECT_EQ(cache.getPictureBytes(), static_cast<std::size_t>(width * height * 4));
    // The turned quads' empty corners, and the texture's empty margin, are left out.
    float minX = kSize;
    float maxX = 0.0f;
    float minY = kSize;
    float maxY = 0.0f;
    for (const Part& p : c.pose) {
      for (const eng::Vertex& v : p.corners) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxY = std::max(maxY, v.position.y);
      }
    }
    // The picture must take less than half the area of the box round the parts' corners. In the
    // first case that box is about 54.6 pixels square, some 2985 pixels, while the visible 12 x 16
    // middle turned by 30 degrees needs only about 18.4 x 19.9.
    EXPECT_LT(width * height * 2, static_cast<int>((maxX - minX) * (maxY - minY)));
    // Dividing the picture's alpha out and blending it again rounds a level or two.
    EXPECT_LE(largestDifference(drawn(c.pose), drawn({picture})), 2);
  }
}

TEST_F(PosePictureCacheTest, ALoopLongerThanTheRoomComesBackToThePicturesItKept) {
  // Poses alike but for their tint take pictures of one size.
  auto loop = [this](int first) {
    std::vector<std::vector<Part>> poses;
    for (int i = first; i < first + 8; ++i) {
      // Gives 250 down to 180 for loop(0) and 170 down to 100 for loop(8), so the two loops have
      // no pose in common and the value stays within a byte.
      auto shade = static_cast<std::uint8_t>(250 - 10 * i);
      poses.push_back({part(30.0f, 100.3f, 120.6f, {shade, 255, 255, 255})});
    }
    return poses;
  };
  std::size_t onePicture = 0;
  {
    // Measures the size of one picture in a cache of its own, so that the budget below can be set
    // in pictures instead of in a fixed number of bytes.
    eng::PosePictureCache probe;
    Part picture{};
    ASSERT_TRUE(pictured(probe, loop(0)[0], picture));
    onePicture = probe.getPictureBytes();
  }
  // Room for three pictures and a half: a fourth does not fit, and the spare half keeps the third
  // from depending on an exact fit.
  eng::PosePictureCache cache(onePicture * 3 + onePicture / 2);
  // Shows the loop's poses one a frame for so many frames; how many were pictured.
  auto play = [&](const std::vector<std::vector<Part>>& poses, int frames) {
    int hits = 0;
    Part picture{};
    for (int frame = 0; frame < frames; ++frame) {
      // Counting restarts at pose 0 on every call, so with eight poses eight frames show each of
      // them once.
      const std::vector<Part>& pose = poses[static_cast<std::size_t>(frame) % poses.size()];
      hits +=
          cache.substitute(sdl, format, pose, turned, &picture.texture, picture.corners) ? 1 : 0;
      cache.endFrame();
    }
    return hits;
  };
  const std::vector<std::vector<Part>> first = loop(0);
  // Two rounds, because a pose is pictured at its second showing at the earliest.
  play(first, 16);
  for (int turn = 0; turn < 3; ++turn) {
    SCOPED_TRACE(turn);
    // Dropping the least recently shown picture to admit a new one would score 0 here, since each
    // picture would be gone before its pose came round again. Three hits a round mean the kept
    // pictures stay put.
    EXPECT_EQ(play(first, 8), 3);
    EXPECT_EQ(cache.getPictureCount(), 3u);
  }
  // Once the first loop is gone for good, the next one gets the room it leaves.
  const std::vector<std::vector<Part>> next = loop(8);
  // Runs past FramesKept without showing the first loop, then 120 frames more, which is fifteen
  // rounds of eight, for the new poses to be pictured in the room left.
  play(next, static_cast<int>(eng::PosePictureCache::FramesKept) + 120);
  EXPECT_EQ(play(next, 8), 3);
  EXPECT_LE(cache.getPictureBytes(), onePicture * 3 + onePicture / 2);
}

} // namespace
