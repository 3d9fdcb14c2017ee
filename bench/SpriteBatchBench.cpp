// Draws N turned, half-transparent sprites from one sheet through the node tree
// (Director::stepFrame, the whole frame the game pays for) and, in the same run,
// the same quads with plain SDL2: one SDL_RenderGeometry call for all of them,
// and one SDL_RenderCopyEx per sprite. Headless software renderer, 1280 x 768.
// Counters: draw calls per frame (1 means the sheet's sprites were batched).
#include "2d/Director.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrame.h"
#include "base/AutoreleasePool.h"
#include "renderer/Renderer.h"
#include "renderer/TextureCache.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

// The sheet is one row of 8 cells, 256 x 32 pixels.
constexpr int Cells = 8;
constexpr int CellSize = 32;

// One sprite as every variant here starts from it: the centre with y up, the turn in clockwise
// degrees, and the cell of the sheet it shows.
struct Placement {
  float x;
  float y;
  float rotation;
  int cell;
};

// The first call also opens the headless device, so a benchmark has to call this before it asks
// the Director for its renderer. Later calls return the same texture.
eng::Texture2D* sheet() {
  static eng::Texture2D* texture = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    eng::Director::getInstance()->initHeadless(1280, 768);
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, Cells * CellSize, CellSize, 32, SDL_PIXELFORMAT_RGBA32);
    for (int i = 0; i < Cells; ++i) {
      SDL_Rect r{i * CellSize, 0, CellSize, CellSize};
      // The cells differ in red, from 0 to 210, and are opaque; the half transparency comes from
      // the alpha of 180 used at drawing.
      SDL_FillRect(s, &r, SDL_MapRGBA(s->format, static_cast<Uint8>(30 * i), 200, 120, 255));
    }
    eng::Texture2D* t = eng::TextureCache::getInstance()->addImage(s, "bench-sheet");
    SDL_FreeSurface(s);
    // The static pointer needs a reference of its own, since the texture is used again after a
    // benchmark has reset the Director.
    t->retain();
    return t;
  }();
  return texture;
}

// Depends on n and i alone, so every variant draws the same sprites. Centres stay within x 20 to
// 1259 and y 20 to 749; sprite 40, for example, lands at (260, 680), turned 40 degrees, with cell
// 0.
std::vector<Placement> placements(int n) {
  std::vector<Placement> out;
  for (int i = 0; i < n; ++i) {
    out.push_back({static_cast<float>((i * 37) % 1240 + 20),
                   static_cast<float>((i * 53) % 730 + 20), static_cast<float>(i % 360),
                   i % Cells});
  }
  return out;
}

// The sprite pointers are plain ones: the scene holds the sprites as its children, and the
// pointers are not used after the reset at the end.
void NodeTree(benchmark::State& state) {
  eng::Texture2D* texture = sheet();
  eng::Director* director = eng::Director::getInstance();
  eng::Scene* scene = eng::Scene::create();
  std::vector<eng::Sprite*> sprites;
  for (const Placement& p : placements(static_cast<int>(state.range(0)))) {
    eng::SpriteFrame* frame = eng::SpriteFrame::create(
        texture, eng::Rect(static_cast<float>(p.cell * CellSize), 0, CellSize, CellSize));
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrame(frame);
    sprite->setPosition({p.x, p.y});
    sprite->setRotation(p.rotation);
    sprite->setOpacity(180);
    scene->addChild(sprite);
    sprites.push_back(sprite);
  }
  director->runWithScene(scene);
  // One frame is drawn before timing starts, so the work of a first frame stays out of the
  // figures.
  director->stepFrame(1.0f / 60.0f);
  for (auto _ : state) {
    // Turning every sprite is part of the timed frame, and it means that no sprite can reuse last
    // frame's transform.
    for (eng::Sprite* s : sprites) {
      s->setRotation(s->getRotation() + 1.0f);
    }
    director->stepFrame(1.0f / 60.0f);
  }
  // Read before the reset below; it is the count of the last frame, not a sum over the run.
  state.counters["draw_calls"] = director->getRenderer()->getDrawCalls();
  director->reset();
  sheet();
}

// The same turned quads built by hand and sent in one call.
void plainFrame(std::vector<Placement>& list, std::vector<SDL_Vertex>& vertices,
                std::vector<int>& indices) {
  eng::Texture2D* texture = sheet();
  SDL_Renderer* sdl = eng::Director::getInstance()->getRenderer()->getSdlRenderer();
  float w = static_cast<float>(Cells * CellSize);
  {
    // clear() keeps the capacity, so from the second frame on the vectors are refilled without
    // growing.
    vertices.clear();
    indices.clear();
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    for (Placement& p : list) {
      p.rotation += 1.0f;
      // Negated because the turn is clockwise while the formula below turns counter-clockwise with
      // y up. At 90 degrees c is 0 and s is -1, so the top right corner (16, 16) goes to (16,
      // -16), the bottom right.
      float r = -p.rotation * std::numbers::pi_v<float> / 180.0f;
      float c = std::cos(r);
      float s = std::sin(r);
      // Cell 2 covers 64 to 96 of 256 pixels, so u runs from 0.25 to 0.375.
      float u0 = static_cast<float>(p.cell * CellSize) / w;
      float u1 = static_cast<float>((p.cell + 1) * CellSize) / w;
      // Bottom left, bottom right, top left, top right, with y up; the texture's v runs downwards,
      // so the bottom corners take v = 1.
      const float corner[4][2] = {{-16, -16}, {16, -16}, {-16, 16}, {16, 16}};
      const float uv[4][2] = {{u0, 1}, {u1, 1}, {u0, 0}, {u1, 0}};
      int base = static_cast<int>(vertices.size());
      for (int k = 0; k < 4; ++k) {
        float x = p.x + c * corner[k][0] - s * corner[k][1];
        float y = p.y + s * corner[k][0] + c * corner[k][1];
        // SDL has y down, hence the flip against the screen height of 768.
        vertices.push_back({{x, 768.0f - y}, {255, 255, 255, 180}, {uv[k][0], uv[k][1]}});
      }
      // Two triangles sharing the edge between corners 1 and 2. Indices count from this sprite's
      // first vertex, so the second sprite uses 4 to 7.
      for (int k : {0, 1, 2, 2, 1, 3}) {
        indices.push_back(base + k);
      }
    }
    SDL_SetTextureBlendMode(texture->getSdlTexture(), SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(sdl, texture->getSdlTexture(), vertices.data(),
                       static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
    // SDL may queue the drawing until the present, so it belongs inside the timed frame.
    SDL_RenderPresent(sdl);
  }
}

// The list lives across iterations, so each frame turns the sprites one degree further, as in the
// node tree.
void PlainGeometry(benchmark::State& state) {
  std::vector<Placement> list = placements(static_cast<int>(state.range(0)));
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  for (auto _ : state) {
    plainFrame(list, vertices, indices);
  }
  // A constant, as plainFrame sends all the quads in one call.
  state.counters["draw_calls"] = 1;
}

// Both ways in turn within each iteration; ratio = node tree time / plain time.
void NodeTreeOverPlain(benchmark::State& state) {
  eng::Texture2D* texture = sheet();
  eng::Director* director = eng::Director::getInstance();
  int n = static_cast<int>(state.range(0));
  eng::Scene* scene = eng::Scene::create();
  std::vector<eng::Sprite*> sprites;
  for (const Placement& p : placements(n)) {
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrame(eng::SpriteFrame::create(
        texture, eng::Rect(static_cast<float>(p.cell * CellSize), 0, CellSize, CellSize)));
    sprite->setPosition({p.x, p.y});
    sprite->setRotation(p.rotation);
    sprite->setOpacity(180);
    scene->addChild(sprite);
    sprites.push_back(sprite);
  }
  director->runWithScene(scene);
  director->stepFrame(1.0f / 60.0f);
  // A fresh copy of the same placements: the frame above turned nothing, so both ways start at
  // equal angles and gain one degree per iteration.
  std::vector<Placement> list = placements(n);
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  double nodeSeconds = 0.0;
  double plainSeconds = 0.0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    // Timed with the nodes because plainFrame also does its own turning within its share.
    for (eng::Sprite* s : sprites) {
      s->setRotation(s->getRotation() + 1.0f);
    }
    director->stepFrame(1.0f / 60.0f);
    auto t1 = std::chrono::steady_clock::now();
    // Runs right after the node frame, so a slow spell of the machine tends to hit both sums and
    // disturbs the ratio less.
    plainFrame(list, vertices, indices);
    auto t2 = std::chrono::steady_clock::now();
    nodeSeconds += std::chrono::duration<double>(t1 - t0).count();
    plainSeconds += std::chrono::duration<double>(t2 - t1).count();
  }
  // A ratio of the sums over all iterations: 3 s for the nodes against 2 s plain gives 1.5.
  state.counters["ratio"] = plainSeconds > 0.0 ? nodeSeconds / plainSeconds : 0.0;
  state.counters["draw_calls"] = director->getRenderer()->getDrawCalls();
  director->reset();
  sheet();
}

// One SDL_RenderCopyEx per sprite.
void PlainCopyEx(benchmark::State& state) {
  // Comes before the renderer is fetched, since the first call is what opens the device.
  eng::Texture2D* texture = sheet();
  SDL_Renderer* sdl = eng::Director::getInstance()->getRenderer()->getSdlRenderer();
  std::vector<Placement> list = placements(static_cast<int>(state.range(0)));
  // Blend mode and alpha belong to the texture, not to a single copy, so setting them once before
  // the loop is enough.
  SDL_SetTextureBlendMode(texture->getSdlTexture(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureAlphaMod(texture->getSdlTexture(), 180);
  for (auto _ : state) {
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    for (Placement& p : list) {
      p.rotation += 1.0f;
      SDL_Rect src{p.cell * CellSize, 0, CellSize, CellSize};
      // SDL wants the top left corner with y down: a centre at y 20 gives 768 - 20 - 16 = 732.
      SDL_FRect dst{p.x - 16.0f, 768.0f - p.y - 16.0f, 32.0f, 32.0f};
      // The angle goes in without a sign change because SDL turns clockwise in degrees; the null
      // centre means turning about the middle of dst.
      SDL_RenderCopyExF(sdl, texture->getSdlTexture(), &src, &dst, p.rotation, nullptr,
                        SDL_FLIP_NONE);
    }
    SDL_RenderPresent(sdl);
  }
  // The texture is shared by all the benchmarks here, so the alpha is put back to opaque; left at
  // 180 it would dim the sprites of whichever runs next.
  SDL_SetTextureAlphaMod(texture->getSdlTexture(), 255);
  state.counters["draw_calls"] = static_cast<double>(list.size());
}

} // namespace

BENCHMARK(NodeTree)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainGeometry)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(NodeTreeOverPlain)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainCopyEx)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
