// A miner's wire as the game draws it: one long thin quad of the wire's picture,
// turned with the swing, through the engine's renderer on the headless software
// device at 1280 x 768, and beside it in the same run its floor, the very same quad
// sent whole to bare SDL_RenderGeometry. The swing moves a degree a frame between 10
// and 170 degrees; each figure is the drawing of the wire alone, timed to the end of
// the device's work. Counters: ratio = engine / bare SDL, draw_calls per wire (the
// bands it is drawn in).
#include "2d/Director.h"
#include "renderer/Renderer.h"
#include "renderer/detail/SdlGeometry.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace {

constexpr int Width = 1280;
constexpr int Height = 768;
constexpr float Thickness = 6.0f;

SDL_Texture* wirePicture() {
  static SDL_Texture* texture = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    eng::Director::getInstance()->initHeadless(Width, Height);
    SDL_Renderer* sdl = eng::Director::getInstance()->getRenderer()->getSdlRenderer();
    // A braided rope: darker strands across a light one, softened edges.
    constexpr int W = 64;
    constexpr int H = 8;
    std::vector<Uint8> texels;
    for (int y = 0; y < H; ++y) {
      for (int x = 0; x < W; ++x) {
        bool strand = (x + y) % 4 < 2;
        texels.push_back(strand ? 120 : 200);
        texels.push_back(strand ? 90 : 160);
        texels.push_back(strand ? 60 : 110);
        texels.push_back(y == 0 || y == H - 1 ? 110 : 255);
      }
    }
    SDL_Texture* t = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, W, H);
    SDL_UpdateTexture(t, nullptr, texels.data(), W * 4);
    return t;
  }();
  return texture;
}

// The wire hanging from the miner at the top of the screen, at the swing's angle, in
// device pixels (y down): bottom-left, bottom-right, top-left, top-right.
void wireCorners(float degrees, float length, eng::Vertex out[4]) {
  float a = degrees * std::numbers::pi_v<float> / 180.0f;
  float ux = std::cos(a);
  float uy = std::sin(a);
  float nx = -uy * Thickness * 0.5f;
  float ny = ux * Thickness * 0.5f;
  float ox = 640.3f;
  float oy = 60.6f;
  float ex = ox + ux * length;
  float ey = oy + uy * length;
  eng::Vertex::Color white{255, 255, 255, 255};
  out[0] = {{ox + nx, oy + ny}, white, {0.0f, 1.0f}};
  out[1] = {{ex + nx, ey + ny}, white, {1.0f, 1.0f}};
  out[2] = {{ox - nx, oy - ny}, white, {0.0f, 0.0f}};
  out[3] = {{ex - nx, ey - ny}, white, {1.0f, 0.0f}};
}

// Reading a pixel back waits for the device to have drawn what it was given.
void waitForDevice(SDL_Renderer* sdl) {
  Uint32 pixel = 0;
  SDL_Rect one{0, 0, 1, 1};
  SDL_RenderReadPixels(sdl, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
}

void BM_SwingingWire(benchmark::State& state) {
  SDL_Texture* texture = wirePicture();
  eng::Renderer* renderer = eng::Director::getInstance()->getRenderer();
  SDL_Renderer* sdl = renderer->getSdlRenderer();
  renderer->setViewport(1.0f, static_cast<float>(Height));
  auto length = static_cast<float>(state.range(0));
  float degrees = 10.0f;
  float step = 1.0f;
  double engineSeconds = 0.0;
  double floorSeconds = 0.0;
  int calls = 0;
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    degrees += step;
    if (degrees >= 170.0f || degrees <= 10.0f) {
      step = -step;
    }
    eng::Vertex pixels[4];
    wireCorners(degrees, length, pixels);
    // The renderer takes corners in design units, y up.
    eng::Vertex corners[4];
    for (int i = 0; i < 4; ++i) {
      corners[i] = pixels[i];
      corners[i].position.y = static_cast<float>(Height) - pixels[i].position.y;
    }
    renderer->clear(eng::Color4B(30, 60, 90, 255));
    renderer->flush();
    waitForDevice(sdl);
    renderer->resetDrawCalls();
    Clock::time_point start = Clock::now();
    renderer->drawQuad(texture, eng::BlendFunc::ALPHA_NON_PREMULTIPLIED, corners);
    renderer->flush();
    waitForDevice(sdl);
    double engine = std::chrono::duration<double>(Clock::now() - start).count();
    calls = renderer->getDrawCalls();
    renderer->endFrame();

    SDL_SetRenderDrawColor(sdl, 30, 60, 90, 255);
    SDL_RenderClear(sdl);
    waitForDevice(sdl);
    static constexpr int Indices[6] = {0, 1, 2, 2, 1, 3};
    start = Clock::now();
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(sdl, texture, eng::toSdlVertices(pixels), 4, Indices, 6);
    waitForDevice(sdl);
    double floor = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(engine);
    engineSeconds += engine;
    floorSeconds += floor;
  }
  state.counters["floor_us"] = floorSeconds * 1e6 / static_cast<double>(state.iterations());
  state.counters["ratio"] = floorSeconds > 0.0 ? engineSeconds / floorSeconds : 0.0;
  state.counters["draw_calls"] = calls;
}

} // namespace

BENCHMARK(BM_SwingingWire)
    ->Arg(200)
    ->Arg(400)
    ->Arg(650)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
