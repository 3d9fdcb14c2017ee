/*
 * Replays a recorded batch of textured quads through the renderer at three scales and checks that
 * no background pixel shows through. The recorded corners are device pixels with y down; replay()
 * turns them back into design units with y up, draws them with a white sheet on black, flushes and
 * reads the covered area. Since the first quad spans the whole area, a dark pixel in the result
 * means that part of it was not drawn.
 */
#include "2d/EngineFixture.h"
#include "renderer/Renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using enginetest::EngineFixture;

// Corners and texture coordinates share one index, so corners[k] is drawn with uv[k].
struct Quad {
  // Device pixels (y down), in the order bottom-left, bottom-right, top-left, top-right.
  SDL_FPoint corners[4];
  // Fractions of the sheet, with v = 0 at the top edge of the picture.
  SDL_FPoint uv[4];
};

// One batch of the select-level map's first page as it reached the renderer on a
// 320 x 192 device: first the page background, whose left corners came out of their
// transforms a hair either side of x = 0, then the pictures on the page, all of one
// sheet.
const std::vector<Quad> PageBatch = {
    {{{1.52587891e-05f, 192.0f}, {320.0f, 192.0f}, {-1.52587891e-05f, 0.0f}, {320.0f, 0.0f}},
     {{0.0f, 0.997402608f}, {0.625f, 0.997402608f}, {0.0f, 0.0f}, {0.625f, 0.0f}}},
    {{{6.80480957f, 62.6830139f},
      {56.6830139f, 59.1951904f},
      {3.31698608f, 12.8048096f},
      {53.1951904f, 9.31698608f}},
     {{0.625976562f, 0.259740263f},
      {0.723632812f, 0.259740263f},
      {0.625976562f, 0.0f},
      {0.723632812f, 0.0f}}},
    {{{23.3030243f, 47.7457733f},
      {38.2664948f, 46.6994324f},
      {21.7335052f, 25.3005676f},
      {36.6969681f, 24.2542267f}},
     {{0.724609375f, 0.116883114f},
      {0.75390625f, 0.116883114f},
      {0.724609375f, 0.0f},
      {0.75390625f, 0.0f}}},
    {{{90.9604645f, 59.4249115f},
      {140.924896f, 57.5395203f},
      {89.0750885f, 9.46047974f},
      {139.03952f, 7.5750885f}},
     {{0.625976562f, 0.259740263f},
      {0.723632812f, 0.259740263f},
      {0.625976562f, 0.0f},
      {0.723632812f, 0.0f}}},
    {{{107.929535f, 45.0248108f},
      {122.918869f, 44.459198f},
      {107.081116f, 22.540802f},
      {122.07045f, 21.9751892f}},
     {{0.724609375f, 0.116883114f},
      {0.75390625f, 0.116883114f},
      {0.724609375f, 0.0f},
      {0.75390625f, 0.0f}}},
    {{{179.284164f, 60.2630615f},
      {229.263062f, 61.7158356f},
      {180.736938f, 10.2841644f},
      {230.71582f, 11.7369385f}},
     {{0.625976562f, 0.259740263f},
      {0.723632812f, 0.259740263f},
      {0.625976562f, 0.0f},
      {0.723632812f, 0.0f}}},
    {{{197.176285f, 47.0273285f},
      {212.169952f, 47.4631653f},
      {197.830032f, 24.5368347f},
      {212.8237f, 24.9726562f}},
     {{0.724609375f, 0.116883114f},
      {0.75390625f, 0.116883114f},
      {0.724609375f, 0.0f},
      {0.75390625f, 0.0f}}},
    {{{263.333191f, 56.7138062f},
      {313.213806f, 60.1668091f},
      {266.786194f, 6.83319092f},
      {316.666809f, 10.2861938f}},
     {{0.625976562f, 0.259740263f},
      {0.723632812f, 0.259740263f},
      {0.625976562f, 0.0f},
      {0.723632812f, 0.0f}}},
    {{{281.740967f, 44.2052002f},
      {296.70517f, 45.2410889f},
      {283.29483f, 21.7589111f},
      {298.259033f, 22.7947998f}},
     {{0.724609375f, 0.116883114f},
      {0.75390625f, 0.116883114f},
      {0.724609375f, 0.0f},
      {0.75390625f, 0.0f}}},
    {{{61.25f, 121.0f}, {68.75f, 121.0f}, {61.25f, 113.5f}, {68.75f, 113.5f}},
     {{0.754882812f, 0.038961038f},
      {0.76953125f, 0.038961038f},
      {0.754882812f, 0.0f},
      {0.76953125f, 0.0f}}},
    {{{123.75f, 67.25f}, {131.25f, 67.25f}, {123.75f, 59.75f}, {131.25f, 59.75f}},
     {{0.754882812f, 0.038961038f},
      {0.76953125f, 0.038961038f},
      {0.754882812f, 0.0f},
      {0.76953125f, 0.0f}}},
    {{{211.25f, 143.5f}, {218.75f, 143.5f}, {211.25f, 136.0f}, {218.75f, 136.0f}},
     {{0.754882812f, 0.038961038f},
      {0.76953125f, 0.038961038f},
      {0.754882812f, 0.0f},
      {0.76953125f, 0.0f}}},
    {{{266.25f, 84.75f}, {273.75f, 84.75f}, {266.25f, 77.25f}, {273.75f, 77.25f}},
     {{0.754882812f, 0.038961038f},
      {0.76953125f, 0.038961038f},
      {0.754882812f, 0.0f},
      {0.76953125f, 0.0f}}},
    {{{161.25f, 166.0f}, {168.75f, 166.0f}, {161.25f, 158.5f}, {168.75f, 158.5f}},
     {{0.754882812f, 0.038961038f},
      {0.76953125f, 0.038961038f},
      {0.754882812f, 0.0f},
      {0.76953125f, 0.0f}}},
};

class RendererGeometryTest : public EngineFixture {
protected:
  // Draws the batch with an all-white sheet onto black, through the renderer as the
  // game does, and reads the device pixels it covers back.
  // scale: device pixels per pixel of the small device the batch was recorded on.
  std::vector<Uint32> replay(const std::vector<Quad>& batch, float scale) {
    // The recorded device is 320 x 192, so a scale of 4 reads back 1280 x 768 pixels.
    int width = static_cast<int>(320 * scale);
    int height = static_cast<int>(192 * scale);
    eng::Renderer* renderer = director->getRenderer();
    SDL_Renderer* sdl = renderer->getSdlRenderer();
    // At 2048 x 770 the recorded coordinates fall on whole texels: 0.625 * 2048 = 1280 and
    // 0.997402608 * 770 = 768. Another size would put the quads' edges between texels.
    constexpr int SheetW = 2048;
    constexpr int SheetH = 770;
    SDL_Texture* sheet =
        SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, SheetW, SheetH);
    // With every texel white, it makes no difference which one is sampled; darkness can only come
    // from the cleared ground.
    std::vector<Uint32> texels(static_cast<std::size_t>(SheetW * SheetH), 0xffffffff);
    SDL_UpdateTexture(sheet, nullptr, texels.data(), SheetW * 4);
    // One small-device pixel is four design units, so the height is 192 * 4 = 768 and a design
    // unit covers scale / 4 device pixels.
    renderer->setViewport(scale / 4.0f, 768.0f);
    renderer->clear(eng::Color4B(0, 0, 0, 255));
    eng::Vertex::Color white{255, 255, 255, 255};
    for (const Quad& q : batch) {
      eng::Vertex v[4];
      for (std::size_t k = 0; k < 4; ++k) {
        // Undoes the recording's mapping: the device corner (320, 192) becomes (1280, 0) and a y
        // of 0 becomes 768. At scale 1 the viewport takes 1280 back to 320. The recorded offset of
        // 0.0000153 at the left edge becomes about 0.000061 design units and must survive, as it
        // is what the test is about.
        v[k] = {
            {q.corners[k].x * 4.0f, 768.0f - q.corners[k].y * 4.0f}, white, {q.uv[k].x, q.uv[k].y}};
      }
      renderer->drawQuad(sheet, eng::BlendFunc(), v);
    }
    // Sends on whatever the renderer still holds back. It has to come before the read, and before
    // the sheet those quads use is destroyed.
    renderer->flush();
    std::vector<Uint32> pixels(static_cast<std::size_t>(width * height));
    // Reads only the part the page covers, as the output may be larger than that.
    SDL_Rect area{0, 0, width, height};
    SDL_RenderReadPixels(sdl, &area, SDL_PIXELFORMAT_RGBA32, pixels.data(), width * 4);
    SDL_DestroyTexture(sheet);
    return pixels;
  }
};

// The page's left corners lie at +0.0000153 and -0.0000153, so its left edge leans by a hair
// instead of standing on x = 0. The whole page has to appear all the same, with the smaller
// pictures drawn after it in the same batch.
TEST_F(RendererGeometryTest, APageBackgroundAHairOffTheScreenEdgeIsDrawnWhole) {
  // The larger scales enlarge the offset together with the page, so the edge is tried at several
  // distances from the pixel border.
  for (float scale : {1.0f, 2.0f, 4.0f}) {
    std::vector<Uint32> pixels = replay(PageBatch, scale);
    long dark = 0;
    for (Uint32 p : pixels) {
      // The low byte is red on a little-endian machine: 255 where the white sheet was drawn, 0
      // where the black ground remains. The limit of 128 also counts a pixel that is more ground
      // than page.
      dark += (p & 0xff) < 128 ? 1 : 0;
    }
    EXPECT_EQ(dark, 0) << "pixels of the backdrop show through the page at scale " << scale;
  }
}

} // namespace
