/*
 * Carries out the one departure from a level, through a handler shared by all LevelExit objects
 * or, without one, through the director.
 */
#include "scenes/level/LevelExit.h"

#include "2d/Director.h"
#include "2d/TransitionFade.h"
#include "base/Log.h"
#include "core/IngameManager.h"
#include "data/LevelDataManager.h"
#include "scenes/level/LevelScene.h"

namespace ozz {

namespace {

// A local static is built on first use, so setHandler can be called at any time during startup.
LevelExit::Handler& handler() {
  static LevelExit::Handler leave;
  return leave;
}

} // namespace

void LevelExit::setHandler(Handler leave) {
  handler() = std::move(leave);
}

void LevelExit::leaveTo(LoadingType type) {
  // The flag is never cleared, so the first destination stands: Home pressed during the fade after
  // Replay is ignored.
  if (_leaving) {
    return;
  }
  _leaving = true;
  IngameManager::getInstance()->setLoadingType(type);
  if (handler()) {
    handler()(type);
    return;
  }
  if (type != LoadingType::Level) {
    eng::Log::print("LevelExit leaving the level: that screen is not part of this build");
    eng::Director::getInstance()->end();
    return;
  }
  if (!LevelDataManager::getInstance()->loadLevelData()) {
    eng::Log::print("LevelExit the next level could not be loaded");
    eng::Director::getInstance()->end();
    return;
  }
  eng::Director::getInstance()->replaceScene(
      eng::TransitionFade::create(0.5f, LevelScene::createScene()));
}

} // namespace ozz
