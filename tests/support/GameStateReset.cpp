#include "support/GameStateReset.h"

#include "2d/Director.h"
#include "audio/AudioEngine.h"
#include "base/AutoreleasePool.h"
#include "core/IngameManager.h"
#include "data/LevelDataManager.h"
#include "db/DatabaseConnection.h"
#include "platform/UserDefault.h"
#include "scenes/LoadingScene.h"
#include "scenes/SelectLevelScene.h"
#include "scenes/level/LevelScene.h"

namespace ozz::test {

void resetGameState() {
  // Screens first: they hold the level and the record, and leave objects in the pool.
  eng::Director::getInstance()->reset();
  LoadingScene::setSceneFactory({});
  LevelScene::setLeaveHandler({});
  SelectLevelScene::setLeaveHandler({});
  LevelDataManager::destroyInstance();
  eng::AutoreleasePool::getInstance()->clear();
  // The record before the store it was read from.
  IngameManager::destroyInstance();
  IngameManager::setDeviceLanguageQuery({});
  eng::UserDefault::discardInstance();
  DatabaseConnection::close();
  eng::AudioEngine::destroyInstance();
}

} // namespace ozz::test
