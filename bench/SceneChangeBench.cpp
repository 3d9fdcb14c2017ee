// The longest frame of a player's way through the game, every frame drawn on the
// software renderer: launch, home, the select-level map, a level, Replay, and back
// to the map, each change through the loading screen as the buttons make it. A
// frame that loads art on the spot shows here as a hitch; beside each change, the
// texture memory of the screen reached, and the run's peak resident memory.
// Target: under 50 ms.
#include "2d/Director.h"
#include "2d/Scene.h"
#include "2d/TransitionScene.h"
#include "base/AutoreleasePool.h"
#include "base/Random.h"
#include "core/GameMode.h"
#include "core/IngameManager.h"
#include "data/LevelDataManager.h"
#include "renderer/TextureCache.h"
#include "scenes/AppDelegate.h"
#include "scenes/HomeScene.h"
#include "scenes/LoadingScene.h"
#include "scenes/SelectLevelScene.h"
#include "scenes/level/LevelScene.h"
#include "support/BenchWorkspace.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

// The main thread's own processor time: on a busy machine, the frame's work without
// the time other processes took the processor away (a wait for a worker still counts
// in the wall time beside it).
double threadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

constexpr float Dt = 1.0f / 60.0f;
// Longer than any loading screen with its fades.
constexpr int MaxFramesPerChange = 600;
// Frames of the destination drawn once it is on screen.
constexpr int SettleFrames = 60;

template <typename Layer>
bool showing() {
  eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
  if (scene == nullptr || dynamic_cast<eng::TransitionScene*>(scene) != nullptr) {
    return false;
  }
  return std::any_of(scene->getChildren().begin(), scene->getChildren().end(),
                     [](eng::Node* child) { return dynamic_cast<Layer*>(child) != nullptr; });
}

class Journey {
public:
  // Steps frames until the screen shows Layer and a second after; false when it never
  // comes. Records the longest frame on the way.
  template <typename Layer>
  bool reach(const char* name) {
    eng::Director* director = eng::Director::getInstance();
    double longest = 0.0;
    double longestCpu = 0.0;
    int settled = -1;
    for (int i = 0; i < MaxFramesPerChange && settled < SettleFrames; ++i) {
      auto start = std::chrono::steady_clock::now();
      double cpuStart = threadSeconds();
      director->stepFrame(Dt);
      longest = std::max(
          longest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
      longestCpu = std::max(longestCpu, threadSeconds() - cpuStart);
      if (settled >= 0 || showing<Layer>()) {
        ++settled;
      }
    }
    _longest = std::max(_longest, longest);
    _longestCpu = std::max(_longestCpu, longestCpu);
    // With what the screen reached holds on the device.
    double textures =
        static_cast<double>(eng::TextureCache::getInstance()->getTextureBytes()) / (1 << 20);
    _report += std::string(_report.empty() ? "" : ", ") + name + " " +
               std::to_string(static_cast<int>(longest * 1e3 + 0.5)) + " ms, cpu " +
               std::to_string(static_cast<int>(longestCpu * 1e3 + 0.5)) + " ms (" +
               std::to_string(static_cast<int>(textures + 0.5)) + " MiB)";
    return settled >= SettleFrames;
  }
  double longest() const { return _longest; }
  double longestCpu() const { return _longestCpu; }
  const std::string& report() const { return _report; }

private:
  double _longest = 0.0;
  double _longestCpu = 0.0;
  std::string _report;
};

void BM_LongestFrameThroughTheScreens(benchmark::State& state) {
  ozz::BenchWorkspace workspace;
  if (!workspace.ready()) {
    state.SkipWithError("no temporary directory");
    return;
  }
  const std::string& pattern = workspace.getDirectory();
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);
  setenv("OZZARD_WRITABLE_DIR", pattern.c_str(), 1);
  eng::Director* director = eng::Director::getInstance();
  if (!director->initHeadless(1280, 768)) {
    state.SkipWithError("no headless device");
    return;
  }
  // As the game runs it in a window: a destination comes once its pictures are ready.
  ozz::LoadingScene::setWaitsForPictures(true);
  for (auto _ : state) {
    director->reset();
    eng::Random::seed(7);
    Journey journey;
    bool arrived = false;
    {
      ozz::AppDelegate app;
      ozz::IngameManager* record = ozz::IngameManager::getInstance();
      record->setLoadingType(ozz::LoadingType::Launch);
      arrived = app.applicationDidFinishLaunching(false) &&
                journey.reach<ozz::HomeScene>("launch -> home");
      record->setModeGame(ozz::GameMode::Arcade);
      record->setNowLevel(1);
      auto change = [&](ozz::LoadingType type) { ozz::LoadingScene::changeTo(type); };
      if (arrived) {
        change(ozz::LoadingType::SelectLevel);
        arrived = journey.reach<ozz::SelectLevelScene>("home -> map");
      }
      if (arrived) {
        change(ozz::LoadingType::Level);
        arrived = journey.reach<ozz::LevelScene>("map -> level");
      }
      if (arrived) {
        change(ozz::LoadingType::Level);
        arrived = journey.reach<ozz::LevelScene>("replay");
      }
      if (arrived) {
        change(ozz::LoadingType::SelectLevel);
        arrived = journey.reach<ozz::SelectLevelScene>("level -> map");
      }
      director->reset();
    }
    if (!arrived) {
      state.SkipWithError(("a screen never came: " + journey.report()).c_str());
      break;
    }
    state.SetIterationTime(journey.longest());
    state.counters["longest_cpu_ms"] = journey.longestCpu() * 1e3;
    state.counters["peak_rss_mb"] = ozz::BenchWorkspace::peakResidentMegabytes();
    state.SetLabel(journey.report());
  }
  ozz::LoadingScene::setWaitsForPictures(false);
  ozz::LevelDataManager::destroyInstance();
  eng::AutoreleasePool::getInstance()->clear();
}

} // namespace

BENCHMARK(BM_LongestFrameThroughTheScreens)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
