// Loading one full-size level: the XML, the 100 x 48 map and the whole play model
// (level, items with their behaviours, miner, cart, tool, shop). Target: under 5 ms.
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "core/GameMode.h"
#include "core/IngameManager.h"
#include "data/LevelDataManager.h"
#include "db/DBShopCollectItem.h"
#include "db/DatabaseQuery.h"
#include "platform/FileUtils.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

void BM_LoadShippedLevel(benchmark::State& state) {
  std::string pattern = (fs::temp_directory_path() / "ozzard-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    state.SkipWithError("no temporary directory");
    return;
  }
  auto* files = eng::FileUtils::getInstance();
  files->setAssetRoot((fs::path(__FILE__).parent_path().parent_path() / "assets").string());
  files->setWritablePath(pattern);
  ozz::executeNonQuery(ozz::DBShopCollectItem::getCreateTableQuery());
  eng::Log::setSink([](const std::string&) {});
  auto* record = ozz::IngameManager::getInstance();
  record->setModeGame(ozz::GameMode::Arcade);
  record->setNowLevel(static_cast<int>(state.range(0)));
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
  ozz::LevelDataManager::destroyInstance();
  eng::AutoreleasePool::getInstance()->clear();
  eng::Log::setSink({});
  fs::remove_all(pattern);
}

} // namespace

// A chapter-3 level with moles, mice and holes, and the busiest late level.
BENCHMARK(BM_LoadShippedLevel)->Arg(60)->Arg(119)->Unit(benchmark::kMillisecond);
