#include "FuzzTargets.h"
#include "FuzzWorld.h"

#include "core/GameMode.h"
#include "core/IngameManager.h"
#include "data/LevelDataManager.h"

namespace ozz::fuzz {

// A level's XML and, after the separator, its map, loaded as arcade level 1 and as
// classic level 1 the way the level screen loads them.
int fuzzLevel(const std::uint8_t* data, std::size_t size) {
  FuzzWorld& world = FuzzWorld::get();
  InputPair input = splitInput(data, size);
  IngameManager* record = IngameManager::getInstance();
  LevelDataManager* levels = LevelDataManager::getInstance();
  for (bool arcade : {true, false}) {
    world.writeAsset(LevelDataManager::xmlPathOfLevel(arcade, 1), input.first);
    world.writeAsset(LevelDataManager::tmxPathOfLevel(arcade, 1), input.second);
    record->setModeGame(arcade ? GameMode::Arcade : GameMode::Classic);
    record->setNowLevel(1);
    record->setClassicNowLevel(1);
    levels->loadLevelData();
    levels->cleanOldLevelData();
  }
  LevelDataManager::destroyInstance();
  return 0;
}

} // namespace ozz::fuzz
