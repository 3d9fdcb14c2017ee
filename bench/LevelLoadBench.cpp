// Starting a shipped level from the built asset root. The model alone: the XML, the
// 100 x 48 map and the whole play model (level, items with their behaviours, miner,
// cart, tool, shop); target under 5 ms. The whole start as the loading screen does
// it: the level's three sheets decoded, the model, the scene with its views and
// their pictures, and the first frame drawn, every cache empty before.
#include "2d/Director.h"
#include "2d/SpriteFrameCache.h"
#include "base/AutoreleasePool.h"
#include "base/Random.h"
#include "core/GameMode.h"
#include "core/IngameManager.h"
#include "data/LevelDataManager.h"
#include "data/ValueTableManager.h"
#include "db/DBShopCollectItem.h"
#include "db/DatabaseQuery.h"
#include "scenes/level/LevelScene.h"
#include "support/BenchWorkspace.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

// The built asset root with a database of its own, for one benchmark.
class BuiltAssets {
public:
  BuiltAssets() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    if (_workspace.ready()) {
      ozz::executeNonQuery(ozz::DBShopCollectItem::getCreateTableQuery());
    }
  }
  ~BuiltAssets() {
    eng::Director::getInstance()->reset();
    ozz::LevelDataManager::destroyInstance();
    eng::AutoreleasePool::getInstance()->clear();
  }
  bool ready() const { return _workspace.ready(); }

private:
  ozz::BenchWorkspace _workspace;
};

void chooseLevel(int number) {
  ozz::IngameManager* record = ozz::IngameManager::getInstance();
  record->setModeGame(ozz::GameMode::Arcade);
  record->setNowLevel(number);
}

void BM_LoadShippedLevel(benchmark::State& state) {
  BuiltAssets assets;
  if (!assets.ready()) {
    state.SkipWithError("no temporary directory");
    return;
  }
  chooseLevel(static_cast<int>(state.range(0)));
  auto* manager = ozz::LevelDataManager::getInstance();
  for (auto _ : state) {
    bool loaded = manager->loadLevelData();
    benchmark::DoNotOptimize(loaded);
    if (!loaded) {
      state.SkipWithError("the level did not load");
      break;
    }
    eng::AutoreleasePool::getInstance()->clear();
  }
}

void BM_StartShippedLevel(benchmark::State& state) {
  BuiltAssets assets;
  eng::Director* director = eng::Director::getInstance();
  if (!assets.ready() || !director->initHeadless(1280, 768)) {
    state.SkipWithError("no headless device");
    return;
  }
  ozz::ValueTableManager::getInstance()->loadInitDataFromXML();
  chooseLevel(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    director->reset();
    eng::Random::seed(7);
    state.ResumeTiming();
    for (int i = 0; i < 3; ++i) {
      eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("plist/tmp" +
                                                                    std::to_string(i) + ".plist");
    }
    if (!ozz::LevelDataManager::getInstance()->loadLevelData()) {
      state.SkipWithError("the level did not load");
      break;
    }
    director->runWithScene(ozz::LevelScene::createScene());
    director->stepFrame(1.0f / 60.0f);
  }
}

} // namespace

// A chapter-3 level with moles, mice and holes, and the busiest late level.
BENCHMARK(BM_LoadShippedLevel)->Arg(60)->Arg(119)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartShippedLevel)->Arg(60)->Arg(119)->Unit(benchmark::kMillisecond);
