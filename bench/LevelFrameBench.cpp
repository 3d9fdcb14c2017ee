// One frame of a crowded shipped level as the game runs it: the miner and the level
// model, the views following them, the physics step with its contacts, and drawing
// the whole screen on the software renderer at the design size. The frame is also
// split into its update part (everything but drawing) and its drawing part.
// Target: a whole frame under 4 ms.
#include "2d/Director.h"
#include "2d/Scene.h"
#include "2d/Scheduler.h"
#include "2d/SpriteFrameCache.h"
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "base/Random.h"
#include "core/GameMode.h"
#include "core/IngameManager.h"
#include "data/LevelDataManager.h"
#include "data/ValueTableManager.h"
#include "db/DBShopCollectItem.h"
#include "db/DatabaseQuery.h"
#include "model/BaseCharacter.h"
#include "model/Level.h"
#include "platform/FileUtils.h"
#include "renderer/Renderer.h"
#include "scenes/level/LevelAutoPlayer.h"
#include "scenes/level/LevelScene.h"

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr float Dt = 1.0f / 60.0f;
// The busiest shipped level.
constexpr int CrowdedLevel = 119;
// The bot empties the level as it plays: it is opened again this often.
constexpr int FramesPerOpening = 600;

class PlayedLevel {
public:
  bool open() {
    if (_dir.empty()) {
      std::string pattern = (fs::temp_directory_path() / "ozzard-bench-XXXXXX").string();
      if (mkdtemp(pattern.data()) == nullptr) {
        return false;
      }
      _dir = pattern;
      setenv("SDL_VIDEODRIVER", "dummy", 1);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      setenv("SDL_RENDER_DRIVER", "software", 1);
      eng::Log::setSink([](const std::string&) {});
      eng::FileUtils* files = eng::FileUtils::getInstance();
      files->setAssetRoot(OZZARD_ASSET_ROOT);
      files->setWritablePath(_dir);
      ozz::executeNonQuery(ozz::DBShopCollectItem::getCreateTableQuery());
      if (!eng::Director::getInstance()->initHeadless(1280, 768)) {
        return false;
      }
      for (int i = 0; i < 3; ++i) {
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("plist/tmp" +
                                                                      std::to_string(i) + ".plist");
      }
      ozz::ValueTableManager::getInstance()->loadInitDataFromXML();
    }
    eng::Random::seed(7);
    ozz::IngameManager* record = ozz::IngameManager::getInstance();
    record->setModeGame(ozz::GameMode::Arcade);
    record->setNowLevel(CrowdedLevel);
    if (!ozz::LevelDataManager::getInstance()->loadLevelData()) {
      return false;
    }
    eng::Director* director = eng::Director::getInstance();
    director->reset();
    _bot.reset();
    eng::AutoreleasePool::getInstance()->clear();
    director->runWithScene(ozz::LevelScene::createScene());
    director->stepFrame(Dt);
    _scene = findScene();
    if (_scene == nullptr) {
      return false;
    }
    _bot = std::make_unique<ozz::LevelAutoPlayer>(_scene);
    // Through the level shop and the quest into play.
    for (int i = 0; i < 180 && !_scene->hasStarted(); ++i) {
      frame();
    }
    _frames = 0;
    return _scene->hasStarted();
  }

  // The bot plays and the clock never runs out.
  void prepare() {
    _scene->getCharacter()->setRemainingTime(600);
    _bot->step();
    ++_frames;
  }
  void frame() {
    prepare();
    eng::Director::getInstance()->stepFrame(Dt);
  }
  bool needsReopening() const { return _frames >= FramesPerOpening; }

  ~PlayedLevel() {
    _bot.reset();
    eng::Director::getInstance()->reset();
    ozz::LevelDataManager::destroyInstance();
    eng::AutoreleasePool::getInstance()->clear();
    eng::Log::setSink({});
    if (!_dir.empty()) {
      fs::remove_all(_dir);
    }
  }

  ozz::LevelScene* scene() const { return _scene; }

private:
  static ozz::LevelScene* findScene() {
    eng::Scene* root = eng::Director::getInstance()->getRunningScene();
    if (root == nullptr) {
      return nullptr;
    }
    for (eng::Node* child : root->getChildren()) {
      if (auto* scene = dynamic_cast<ozz::LevelScene*>(child)) {
        return scene;
      }
    }
    return nullptr;
  }

  std::string _dir;
  ozz::LevelScene* _scene = nullptr;
  std::unique_ptr<ozz::LevelAutoPlayer> _bot;
  int _frames = 0;
};

enum class Part { Whole, Update, Draw };

// A frame of a paused director draws the screen and ends the frame without updates.
void drawOnly(eng::Director* director) {
  director->pause();
  director->stepFrame(Dt);
  director->resume();
}

void runFrames(benchmark::State& state, Part part) {
  PlayedLevel level;
  if (!level.open()) {
    state.SkipWithError("the crowded level did not open");
    return;
  }
  eng::Director* director = eng::Director::getInstance();
  for (auto _ : state) {
    if (level.needsReopening()) {
      state.PauseTiming();
      bool opened = level.open();
      state.ResumeTiming();
      if (!opened) {
        state.SkipWithError("the crowded level did not open again");
        break;
      }
    }
    switch (part) {
    case Part::Whole:
      level.frame();
      break;
    case Part::Update:
      // No drawing between updates: at a few microseconds an update, drawing each
      // one untimed would stretch the run to minutes for nothing it measures.
      state.PauseTiming();
      level.prepare();
      state.ResumeTiming();
      director->getScheduler()->update(Dt);
      eng::AutoreleasePool::getInstance()->clear();
      break;
    case Part::Draw:
      state.PauseTiming();
      level.prepare();
      director->getScheduler()->update(Dt);
      state.ResumeTiming();
      drawOnly(director);
      break;
    }
  }
  state.counters["draw_calls"] = director->getRenderer()->getDrawCalls();
  state.counters["items"] = static_cast<double>(level.scene()->getLevel()->getItemCount());
}

void BM_LevelFrame(benchmark::State& state) {
  runFrames(state, Part::Whole);
}
void BM_LevelFrameUpdate(benchmark::State& state) {
  runFrames(state, Part::Update);
}
void BM_LevelFrameDraw(benchmark::State& state) {
  runFrames(state, Part::Draw);
}

} // namespace

BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelFrameUpdate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelFrameDraw)->Unit(benchmark::kMillisecond);
