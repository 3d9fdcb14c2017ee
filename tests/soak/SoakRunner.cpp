// Plays a list of levels back to back in one process, each through the real
// level screen with the screen bot, headless and without drawing, each from the
// run seed it was given. After every level the screen is let go and the
// process's live objects and resident memory are measured: a level that leaks
// shows as growth over the first one.
//
// usage: ozzard_soak SEED LEVEL...   (a LEVEL is a7 for arcade 7, c3 for classic 3)
// Prints one line a level: "<level> seed <S> <result> live <objects> rss <kB>",
// the result being "won gold g/t", "lost gold g/t", "unfinished" or "unplayable".

#include "2d/Director.h"
#include "2d/Scene.h"
#include "2d/SpriteFrameCache.h"
#include "base/AppEnvironment.h"
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "base/Ref.h"
#include "base/RefPtr.h"
#include "base/ScreenMetrics.h"
#include "bridge/JNIWrapper.h"
#include "core/GameDesign.h"
#include "core/GameIdentity.h"
#include "core/GameMode.h"
#include "core/GameUtils.h"
#include "core/IngameManager.h"
#include "core/ItemID.h"
#include "core/LoadingType.h"
#include "data/GameShopManager.h"
#include "data/LevelDataManager.h"
#include "data/ValueTableManager.h"
#include "model/BaseCharacter.h"
#include "model/Level.h"
#include "model/LevelChallenge.h"
#include "platform/FileUtils.h"
#include "scenes/level/LevelAutoPlayer.h"
#include "scenes/level/LevelScene.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

constexpr float FrameSeconds = 1.0f / 60.0f;
// Longer than any level with its dialogs; a stuck bot ends as unfinished.
constexpr float MaxLevelSeconds = 400.0f;
// The finished dialog's tally is left to count up before the screen goes.
constexpr float TallySeconds = 3.0f;

long residentKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) {
      return std::atol(line.c_str() + 6);
    }
  }
  return -1;
}

std::string play(ozz::LevelScene* scene) {
  eng::Director* director = eng::Director::getInstance();
  ozz::LevelAutoPlayer bot(scene);
  float finishedAt = -1.0f;
  for (float elapsed = 0.0f; elapsed < MaxLevelSeconds; elapsed += FrameSeconds) {
    bot.step();
    director->stepFrame(FrameSeconds);
    ozz::JNIWrapper::getJNIWrapper()->processPending();
    if (!scene->isRunning()) {
      break;
    }
    if (finishedAt < 0.0f && bot.isFinished()) {
      finishedAt = elapsed;
    }
    if (finishedAt >= 0.0f && elapsed - finishedAt >= TallySeconds) {
      break;
    }
  }
  if (finishedAt < 0.0f) {
    return "unfinished";
  }
  ozz::BaseCharacter* miner = scene->getCharacter();
  int gold = miner->getProgressChallenge()->getNowTargetOfObjByID(ozz::ItemID::ChallengeGold);
  int target =
      scene->getLevel()->getLevelChallenge()->getNowTargetOfObjByID(ozz::ItemID::ChallengeGold);
  return std::string(miner->getPassMission() ? "won" : "lost") + " gold " + std::to_string(gold) +
         "/" + std::to_string(target);
}

std::string playLevel(bool arcade, int level, std::uint32_t seed) {
  ozz::IngameManager* record = ozz::IngameManager::getInstance();
  ozz::GameUtils::setRunSeed(seed);
  if (arcade) {
    record->setModeGame(ozz::GameMode::Arcade);
    record->setNowLevel(level);
  } else {
    record->setModeGame(ozz::GameMode::Classic);
    record->resetClassicMode(seed);
    record->setClassicNowLevel(level);
  }
  record->setLoadingType(ozz::LoadingType::Level);
  if (!ozz::LevelDataManager::getInstance()->loadLevelData()) {
    return "unplayable";
  }
  eng::Scene* scene = ozz::LevelScene::createScene();
  auto* layer = scene->getChildren().empty()
                    ? nullptr
                    : dynamic_cast<ozz::LevelScene*>(scene->getChildren().at(0));
  if (layer == nullptr) {
    return "unplayable";
  }
  eng::RefPtr<ozz::LevelScene> held(layer);
  eng::Director::getInstance()->replaceScene(scene);
  return play(layer);
}

} // namespace

int main(int argc, char** argv) {
  eng::AppEnvironment::setIdentity(ozz::GameIdentity);
  if (argc < 3) {
    std::fprintf(stderr, "usage: ozzard_soak SEED LEVEL...\n");
    return 2;
  }
  if (std::getenv("OZZARD_SOAK_LOG") == nullptr) {
    eng::Log::setSink([](const std::string&) {});
  }
  auto seed = static_cast<std::uint32_t>(std::strtoul(argv[1], nullptr, 10));
  eng::FileUtils::getInstance()->setAssetRoot(OZZARD_ASSET_ROOT);
  eng::ScreenMetrics::setDesign(ozz::GameDesign);
  eng::Director* director = eng::Director::getInstance();
  if (!director->initHeadless(1280, 768)) {
    std::fprintf(stderr, "ozzard_soak: no headless display\n");
    return 2;
  }
  director->setDrawsFrames(false);
  ozz::IngameManager::getInstance()->initDatabase();
  ozz::ValueTableManager::getInstance();
  ozz::GameShopManager::getInstance();
  eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
  for (int i = 0; i < 3; ++i) {
    frames->addSpriteFramesWithFile("plist/tmp" + std::to_string(i) + ".plist");
  }
  // The level screen leaves for other screens; here it only ever ends.
  ozz::LevelScene::setLeaveHandler([](ozz::LoadingType) {});
  director->runWithScene(eng::Scene::create());
  director->stepFrame(FrameSeconds);

  for (int i = 2; i < argc; ++i) {
    std::string name = argv[i];
    bool arcade = name[0] == 'a';
    int level = std::atoi(name.c_str() + 1);
    std::string result = playLevel(arcade, level, seed);
    // The finished screen goes the way a change of screen takes it.
    director->replaceScene(eng::Scene::create());
    director->stepFrame(FrameSeconds);
    director->stepFrame(FrameSeconds);
    eng::AutoreleasePool::getInstance()->clear();
    std::printf("%s seed %u %s live %ld rss %ld\n", name.c_str(), seed, result.c_str(),
                eng::Ref::getLiveCount(), residentKilobytes());
    std::fflush(stdout);
  }
  ozz::LevelDataManager::destroyInstance();
  director->shutdown();
  eng::AutoreleasePool::getInstance()->clear();
  return 0;
}
