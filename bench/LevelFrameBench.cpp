// One frame of a crowded shipped level as the game runs it: the miner and the level
// model, the views following them, the physics step with its contacts, and drawing
// the whole screen on the software renderer at the design size. The frame is also
// split into its update part (everything but drawing) and its drawing part.
//
// Beside each drawing figure is its floor, measured in the same run: the device
// calls of that very frame drawn naively (every sprite every frame, turned ones
// filled triangle by triangle: no still layer, no turned-quad pictures), recorded
// and made again on bare SDL (floor_ms, and ratio = engine / floor). A naive frame
// that draws fewer sprites than the level holds items is an error, not a figure:
// its pictures were never loaded.
// Target: the frame drawn in 2 ms, under a quarter of its naive floor.
#include "2d/Director.h"
#include "2d/Scene.h"
#include "2d/Scheduler.h"
#include "2d/SpriteFrameCache.h"
#include "base/AutoreleasePool.h"
#include "base/Random.h"
#include "core/GameMode.h"
#include "core/IngameManager.h"
#include "data/LevelDataManager.h"
#include "data/ValueTableManager.h"
#include "db/DBShopCollectItem.h"
#include "db/DatabaseQuery.h"
#include "model/BaseCharacter.h"
#include "model/Level.h"
#include "model/items/Hole.h"
#include "renderer/Renderer.h"
#include "renderer/detail/DrawRecording.h"
#include "scenes/level/LevelAutoPlayer.h"
#include "scenes/level/LevelScene.h"
#include "support/AllocationCounter.h"
#include "support/BenchWorkspace.h"
#include "views/level/HoleView.h"

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr float Dt = 1.0f / 60.0f;
// The busiest shipped level.
constexpr int CrowdedLevel = 119;
// The bot empties the level as it plays: it is opened again this often.
constexpr int FramesPerOpening = 600;

class PlayedLevel {
public:
  // Opens the level the first time and again once the bot has played it long
  // enough; false, the run marked failed, when it does not open.
  bool keepOpen(benchmark::State& state) {
    bool first = _scene == nullptr;
    if (!first && _frames < FramesPerOpening) {
      return true;
    }
    if (!open()) {
      state.SkipWithError(first ? "the crowded level did not open"
                                : "the crowded level did not open again");
      return false;
    }
    return true;
  }

  // The bot plays and the clock never runs out.
  void prepare() {
    _scene->getCharacter()->setRemainingTime(600);
    _bot->step();
    ++_frames;
  }

  ~PlayedLevel() {
    _bot.reset();
    eng::Director::getInstance()->reset();
    ozz::LevelDataManager::destroyInstance();
    eng::AutoreleasePool::getInstance()->clear();
  }

  ozz::LevelScene* scene() const { return _scene; }

private:
  bool open() {
    if (!_workspace) {
      _workspace = std::make_unique<ozz::BenchWorkspace>();
      if (!_workspace->ready()) {
        return false;
      }
      // Given another render driver (OpenGL under Xvfb), the frames go to a window
      // on it, without waiting for the display's refresh.
      const char* driver = std::getenv("SDL_RENDER_DRIVER");
      bool windowed = driver != nullptr && std::string(driver) != "software";
      if (!windowed) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
      }
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      setenv("SDL_RENDER_VSYNC", "0", 1);
      ozz::executeNonQuery(ozz::DBShopCollectItem::getCreateTableQuery());
      eng::Director* director = eng::Director::getInstance();
      if (!(windowed ? director->initWindow("LevelFrameBench", 1280, 768)
                     : director->initHeadless(1280, 768))) {
        return false;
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
    // After the reset, which empties the sprite-frame and texture caches.
    for (int i = 0; i < 3; ++i) {
      eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("plist/tmp" +
                                                                    std::to_string(i) + ".plist");
    }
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

  void frame() {
    prepare();
    eng::Director::getInstance()->stepFrame(Dt);
  }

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

  std::unique_ptr<ozz::BenchWorkspace> _workspace;
  ozz::LevelScene* _scene = nullptr;
  std::unique_ptr<ozz::LevelAutoPlayer> _bot;
  int _frames = 0;
};

enum class Part { Whole, Update, Draw };

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The device the frames went to, named in the report.
void labelDevice(benchmark::State& state) {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(eng::Director::getInstance()->getRenderer()->getSdlRenderer(), &info);
  state.SetLabel(info.name != nullptr ? info.name : "unknown");
}

// A frame of a paused director draws the screen and ends the frame without updates.
void drawOnly(eng::Director* director) {
  director->pause();
  director->stepFrame(Dt);
  director->resume();
}

// A GPU device runs the frame's commands after the calls return: reading one pixel
// back waits until it has drawn them, so the frame and its floor are both timed to
// the end of their drawing.
void waitForDevice(SDL_Renderer* sdl) {
  SDL_RenderFlush(sdl);
  Uint32 pixel = 0;
  SDL_Rect one{0, 0, 1, 1};
  SDL_RenderReadPixels(sdl, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
}

// The frame just drawn, made again on bare SDL; its seconds.
double replay(const eng::DrawRecording& recording) {
  SDL_Renderer* sdl = eng::Director::getInstance()->getRenderer()->getSdlRenderer();
  Clock::time_point start = Clock::now();
  recording.replay(sdl, {0, 0, 0, 255});
  waitForDevice(sdl);
  return secondsSince(start);
}

void runFrames(benchmark::State& state, Part part) {
  PlayedLevel level;
  if (!level.keepOpen(state)) {
    return;
  }
  eng::Director* director = eng::Director::getInstance();
  SDL_Renderer* sdl = director->getRenderer()->getSdlRenderer();
  eng::DrawRecording recording;
  double engineSeconds = 0.0;
  double floorSeconds = 0.0;
  std::size_t fewestSprites = SIZE_MAX;
  long updateAllocations = 0;
  for (auto _ : state) {
    if (!level.keepOpen(state)) {
      break;
    }
    level.prepare();
    std::size_t items = level.scene()->getLevel()->getItemCount();
    double seconds = 0.0;
    Clock::time_point start = Clock::now();
    switch (part) {
    case Part::Whole:
      director->stepFrame(Dt);
      waitForDevice(sdl);
      seconds = secondsSince(start);
      break;
    case Part::Update: {
      long allocationsBefore = ozz::AllocationCounter::count();
      director->getScheduler()->update(Dt);
      eng::AutoreleasePool::getInstance()->clear();
      seconds = secondsSince(start);
      updateAllocations += ozz::AllocationCounter::count() - allocationsBefore;
      // Drawn, untimed, as the game draws between its updates.
      drawOnly(director);
      break;
    }
    case Part::Draw:
      director->getScheduler()->update(Dt);
      start = Clock::now();
      drawOnly(director);
      waitForDevice(sdl);
      seconds = secondsSince(start);
      break;
    }
    state.SetIterationTime(seconds);
    // The same frame drawn naively (every sprite, turned ones filled triangle by
    // triangle), recorded for the floor.
    eng::Renderer* renderer = director->getRenderer();
    recording.clear();
    const bool caches = renderer->hasPictureCaches();
    renderer->setPictureCaches(false);
    renderer->setRecording(&recording);
    drawOnly(director);
    renderer->setRecording(nullptr);
    renderer->setPictureCaches(caches);
    std::size_t sprites = recording.countTexturedQuads();
    fewestSprites = std::min(fewestSprites, sprites);
    if (sprites < items) {
      state.SkipWithError(("a frame drew " + std::to_string(sprites) + " sprites for " +
                           std::to_string(items) + " items: the level's pictures are missing")
                              .c_str());
      break;
    }
    if (part != Part::Update) {
      engineSeconds += seconds;
      floorSeconds += replay(recording);
    }
  }
  director->getRenderer()->setRecording(nullptr);
  labelDevice(state);
  state.counters["peak_rss_mb"] = ozz::BenchWorkspace::peakResidentMegabytes();
  // What the skeletons' pose pictures hold at the end of the run.
  state.counters["pose_picture_mb"] =
      static_cast<double>(director->getRenderer()->getPoses().getPictureBytes()) / (1 << 20);
  state.counters["draw_calls"] = director->getRenderer()->getDrawCalls();
  // Turned and scaled quads copied from pictures of their own at the end of the run.
  state.counters["quad_pictures"] =
      static_cast<double>(director->getRenderer()->getTurnedQuads().getPictureCount());
  state.counters["items"] = static_cast<double>(level.scene()->getLevel()->getItemCount());
  state.counters["fewest_sprites"] = static_cast<double>(fewestSprites);
  if (part == Part::Update) {
    state.counters["allocs_per_update"] =
        static_cast<double>(updateAllocations) / static_cast<double>(state.iterations());
  }
  if (floorSeconds > 0.0) {
    state.counters["floor_ms"] =
        benchmark::Counter(floorSeconds * 1e3 / static_cast<double>(state.iterations()));
    state.counters["ratio"] = engineSeconds / floorSeconds;
  }
}

// The views of the holes whose mole is still digging, found under node.
void findWideningHoles(eng::Node* node, std::vector<ozz::HoleView*>& holes) {
  for (eng::Node* child : node->getChildren()) {
    if (auto* view = dynamic_cast<ozz::HoleView*>(child)) {
      auto* hole = dynamic_cast<ozz::Hole*>(view->getItemModel());
      ozz::BaseItem* dig = hole != nullptr ? hole->getDigItem() : nullptr;
      if (dig != nullptr && dig->getItemState() == ozz::ItemStateNormal) {
        holes.push_back(view);
      }
    }
    findWideningHoles(child, holes);
  }
}

// The level's frames while a mole's hole widens, each drawn twice: as it is, and with
// the holes hidden (without_ms, and ratio = with / without). Frames with no widening
// hole are played but not timed. Target: within 1.05 of the frames without.
void BM_LevelFrameHole(benchmark::State& state) {
  PlayedLevel level;
  if (!level.keepOpen(state)) {
    return;
  }
  eng::Director* director = eng::Director::getInstance();
  SDL_Renderer* sdl = director->getRenderer()->getSdlRenderer();
  std::vector<ozz::HoleView*> holes;
  double withSeconds = 0.0;
  double withoutSeconds = 0.0;
  int timed = 0;
  for (auto _ : state) {
    if (!level.keepOpen(state)) {
      break;
    }
    level.prepare();
    director->getScheduler()->update(Dt);
    holes.clear();
    findWideningHoles(director->getRunningScene(), holes);
    if (holes.empty()) {
      drawOnly(director);
      state.SetIterationTime(0.0);
      continue;
    }
    Clock::time_point start = Clock::now();
    drawOnly(director);
    waitForDevice(sdl);
    double with = secondsSince(start);
    for (ozz::HoleView* hole : holes) {
      hole->setVisible(false);
    }
    start = Clock::now();
    drawOnly(director);
    waitForDevice(sdl);
    double without = secondsSince(start);
    for (ozz::HoleView* hole : holes) {
      hole->setVisible(true);
    }
    state.SetIterationTime(with);
    withSeconds += with;
    withoutSeconds += without;
    ++timed;
  }
  if (state.error_occurred()) {
    return;
  }
  if (timed == 0) {
    state.SkipWithError("no hole widened in the frames played");
    return;
  }
  labelDevice(state);
  state.counters["hole_frames"] = timed;
  state.counters["with_ms"] = withSeconds * 1e3 / timed;
  state.counters["without_ms"] = withoutSeconds * 1e3 / timed;
  state.counters["ratio"] = withSeconds / withoutSeconds;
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

BENCHMARK(BM_LevelFrame)->UseManualTime()->Unit(benchmark::kMillisecond);
// A few microseconds an update, each followed by a drawn frame: a fixed number of
// frames keeps the run short.
BENCHMARK(BM_LevelFrameUpdate)->UseManualTime()->Iterations(1200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelFrameDraw)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelFrameHole)->UseManualTime()->Unit(benchmark::kMillisecond);
