#include "LevelRun.h"

#include "AutoplayRun.h"
#include "ExitStatus.h"
#include "HeadlessLevelRun.h"
#include "LevelFiles.h"
#include "RunOptions.h"

#include "2d/Director.h"
#include "2d/Label.h"
#include "2d/Scene.h"
#include "2d/Scheduler.h"
#include "audio/AudioEngine.h"
#include "audio/SdlMixerAudioBackend.h"
#include "base/AutoreleasePool.h"
#include "base/ScreenMetrics.h"
#include "bridge/JNIWrapper.h"
#include "core/IngameManager.h"
#include "data/GameShopManager.h"
#include "data/LevelDataManager.h"
#include "data/ValueTableManager.h"
#include "scenes/LoadingScene.h"
#include "scenes/level/LevelScene.h"

#include <cstdio>
#include <memory>
#include <string>

int LevelRun::play(const RunOptions& options) {
  eng::Director* director = eng::Director::getInstance();
  if (!options.headless) {
    eng::AudioEngine::getInstance()->setBackend(eng::SdlMixerAudioBackend::create());
  }
  std::uint32_t seed = options.applySeed();
  prepareRecord(options, seed);
  std::string unreadable = LevelFiles::loadAndFindUnreadable();

  // The host's answers (purchases, videos) are applied on this thread, once a frame.
  eng::RefPtr<eng::Node> hostPump(eng::Node::create());
  director->getScheduler()->schedule(
      [](float) { ozz::JNIWrapper::getJNIWrapper()->processPending(); }, hostPump.get(), 0.0f,
      eng::Scheduler::RepeatForever, 0.0f, false, "host");

  int status = Won;
  if (!unreadable.empty() || !ozz::LevelDataManager::getInstance()->loadLevelData()) {
    std::fprintf(stderr, "ozzard: %s %d could not be played%s%s\n",
                 options.arcade ? "level" : "classic level", options.level,
                 unreadable.empty() ? "" : ": missing or unreadable ", unreadable.c_str());
    if (!options.headless) {
      director->runWithScene(makeLoadFailureScene(options));
      director->mainLoop();
    }
    status = Failure;
  } else if (options.headless) {
    eng::Scene* scene = ozz::LevelScene::createScene();
    ozz::LevelScene* layer = ozz::AutoplayRun::levelOf(scene);
    director->runWithScene(scene);
    status = layer != nullptr ? HeadlessLevelRun::play(options, layer) : Failure;
  } else {
    status = playInWindow(options, hostPump.get());
  }
  director->getScheduler()->unscheduleAllForTarget(hostPump.get());
  ozz::LevelDataManager::destroyInstance();
  director->shutdown();
  eng::AutoreleasePool::getInstance()->clear();
  return status;
}

void LevelRun::prepareRecord(const RunOptions& options, std::uint32_t seed) {
  ozz::IngameManager* record = ozz::IngameManager::getInstance();
  record->initDatabase();
  ozz::ValueTableManager::getInstance();
  ozz::GameShopManager::getInstance();
  if (options.arcade) {
    record->setModeGame(ozz::GameMode::Arcade);
    record->setNowLevel(options.level);
  } else {
    record->setModeGame(ozz::GameMode::Classic);
    record->resetClassicMode(seed);
    record->setClassicNowLevel(options.level);
  }
  record->setLoadingType(ozz::LoadingType::Level);
}

eng::Scene* LevelRun::makeLoadFailureScene(const RunOptions& options) {
  eng::Scene* scene = eng::Scene::create();
  std::string text = std::string(options.arcade ? "Level " : "Classic level ") +
                     std::to_string(options.level) + " could not be loaded";
  eng::Label* label = eng::Label::createWithTTF(text, "fonts/BAUHAUHB.TTF", 44.0f);
  eng::Size visible = eng::ScreenMetrics::getVisibleSize();
  label->setPosition(visible.width / 2.0f, visible.height / 2.0f);
  scene->addChild(label);
  scene->scheduleOnce([](float) { eng::Director::getInstance()->end(); }, 3.0f, "leave");
  return scene;
}

int LevelRun::playInWindow(const RunOptions& options, eng::Node* timers) {
  eng::Director* director = eng::Director::getInstance();
  // Home, Next and Replay go through the loading scene; the select-level map is
  // not part of this build, so leaving for it ends the program.
  ozz::LevelScene::setLeaveHandler([](ozz::LoadingType type) {
    if (type == ozz::LoadingType::SelectLevel) {
      eng::Director::getInstance()->end();
      return;
    }
    ozz::LoadingScene::changeTo(type);
  });
  eng::Scene* scene = ozz::LevelScene::createScene();
  director->runWithScene(scene);
  std::unique_ptr<ozz::AutoplayRun> run;
  float played = 0.0f;
  if (options.autoplay && ozz::AutoplayRun::levelOf(scene) != nullptr) {
    run =
        std::make_unique<ozz::AutoplayRun>(ozz::AutoplayRun::levelOf(scene), options.secondChance);
    director->getScheduler()->schedule(
        [&run, &played](float dt) {
          played += dt;
          run->step(dt);
          if (run->isTallied()) {
            eng::Director::getInstance()->end();
          }
        },
        timers, 0.0f, eng::Scheduler::RepeatForever, 0.0f, false, "bot");
  }
  if (!options.snapshot.empty()) {
    std::string file = options.snapshot;
    director->getScheduler()->schedule(
        [file](float) { eng::Director::getInstance()->saveSnapshot(file); }, timers, 0.0f, 0,
        options.snapshotAt, false, "snapshot");
  }
  director->mainLoop();
  if (!options.autoplay) {
    return Won;
  }
  return run != nullptr ? run->report(played) : Failure;
}
