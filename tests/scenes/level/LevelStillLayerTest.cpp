#include "2d/Director.h"
#include "2d/Scene.h"
#include "2d/Scheduler.h"
#include "base/AutoreleasePool.h"
#include "base/Random.h"
#include "core/IngameManager.h"
#include "data/LevelDataManager.h"
#include "data/ValueTableManager.h"
#include "model/BaseCharacter.h"
#include "physics/PhysicsWorld.h"
#include "renderer/Renderer.h"
#include "scenes/level/LevelAutoPlayer.h"
#include "scenes/level/LevelScene.h"
#include "support/HeadlessDirector.h"
#include "views/level/LevelView.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace ozz {
namespace {

constexpr float Dt = 1.0f / 60.0f;

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

Surface readScreen(SDL_Renderer* sdl) {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(sdl, &width, &height);
  Surface out(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
  SDL_Rect whole{0, 0, width, height};
  SDL_RenderReadPixels(sdl, &whole, SDL_PIXELFORMAT_RGBA32, out->pixels, out->pitch);
  return out;
}

long differingPixels(SDL_Surface* a, SDL_Surface* b) {
  long pixels = 0;
  for (int y = 0; y < a->h; ++y) {
    const auto* rowA = static_cast<const Uint32*>(a->pixels) + y * a->pitch / 4;
    const auto* rowB = static_cast<const Uint32*>(b->pixels) + y * b->pitch / 4;
    if (std::memcmp(rowA, rowB, static_cast<std::size_t>(a->w) * 4) == 0) {
      continue;
    }
    for (int x = 0; x < a->w; ++x) {
      pixels += rowA[x] != rowB[x] ? 1 : 0;
    }
  }
  return pixels;
}

// The crowded lava level as the bot plays it: the lava scrolling under its haze, the
// hen walking in and out of it, items carried up through it, the mole digging. Each
// frame drawn through the still layer must be, pixel for pixel, the same frame's
// children replayed whole in order from their recordings (drawing the nodes again
// would not do: a pose seen a second time is copied from its picture).
class LevelStillLayerTest : public ::testing::Test {
protected:
  void TearDown() override {
    eng::Director::getInstance()->reset();
    LevelDataManager::destroyInstance();
    eng::AutoreleasePool::getInstance()->clear();
    IngameManager::getInstance()->setModeGame(GameMode::Classic);
  }
};

TEST_F(LevelStillLayerTest, TheCrowdedLevelLooksFrameByFrameAsItsPlainDrawing) {
  // At the size the game is measured at.
  ASSERT_TRUE(test::openHeadlessDirector(1280, 768));
  eng::Random::seed(7);
  test::loadLevelSheets();
  ValueTableManager::getInstance()->loadInitDataFromXML();
  IngameManager* record = IngameManager::getInstance();
  record->setModeGame(GameMode::Arcade);
  record->setNowLevel(119);
  ASSERT_TRUE(LevelDataManager::getInstance()->loadLevelData());
  eng::Director* director = eng::Director::getInstance();
  eng::Scene* root = eng::Scene::create();
  eng::PhysicsWorld* world = eng::PhysicsWorld::create();
  world->setGravity({0.0f, 0.0f});
  root->addComponent(world);
  LevelScene* scene = LevelScene::create();
  root->addChild(scene);
  director->runWithScene(root);
  LevelAutoPlayer bot(scene);
  for (int i = 0; i < 240 && !scene->hasStarted(); ++i) {
    bot.step();
    director->stepFrame(Dt);
  }
  ASSERT_TRUE(scene->hasStarted());
  auto* view = dynamic_cast<LevelView*>(scene->getChildByTag(LevelScene::LevelViewTag));
  ASSERT_NE(view, nullptr);

  eng::Renderer* renderer = director->getRenderer();
  SDL_Renderer* sdl = renderer->getSdlRenderer();
  constexpr int Frames = 240;
  int differingFrames = 0;
  std::size_t mostBoxes = 0;
  std::vector<eng::Node*> hidden;
  for (int frame = 1; frame <= Frames; ++frame) {
    scene->getCharacter()->setRemainingTime(600);
    bot.step();
    director->getScheduler()->update(Dt);
    // Only the level's view is drawn: the rest of the screen is not the still layer's.
    hidden.clear();
    for (eng::Node* child : scene->getChildren()) {
      if (child != view && child->isVisible()) {
        child->setVisible(false);
        hidden.push_back(child);
      }
    }
    Surface actual(director->captureFrame());
    ASSERT_NE(actual, nullptr);
    renderer->clear({0, 0, 0, 255});
    ASSERT_TRUE(view->getStillLayer().replayLastFrame(*renderer)) << "frame " << frame;
    renderer->flush();
    Surface expected = readScreen(sdl);
    for (eng::Node* child : hidden) {
      child->setVisible(true);
    }
    long pixels = differingPixels(expected.get(), actual.get());
    if (pixels != 0 && ++differingFrames <= 5) {
      ADD_FAILURE() << "frame " << frame << ": " << pixels << " pixels differ, "
                    << view->getStillLayer().getLiveBoxes() << " boxes drawn anew";
    }
    mostBoxes = std::max(mostBoxes, view->getStillLayer().getLiveBoxes());
    eng::AutoreleasePool::getInstance()->clear();
  }
  EXPECT_EQ(differingFrames, 0);
  // The frames did go through the picture, with moving children drawn anew over it.
  EXPECT_GT(view->getStillLayer().getStillCount(), 20u);
  EXPECT_GT(mostBoxes, 0u);
}

} // namespace
} // namespace ozz
