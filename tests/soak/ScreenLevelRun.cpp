#include "ScreenLevelRun.h"

#include "2d/Director.h"
#include "2d/Scene.h"
#include "2d/SpriteFrameCache.h"
#include "base/AutoreleasePool.h"
#include "base/RefPtr.h"
#include "base/ScreenMetrics.h"
#include "bridge/JNIWrapper.h"
#include "core/GameDesign.h"
#include "core/GameMode.h"
#include "core/GameVersion.h"
#include "core/IngameManager.h"
#include "core/ItemID.h"
#include "core/LoadingType.h"
#include "data/GameShopManager.h"
#include "data/LevelDataManager.h"
#include "data/ValueTableManager.h"
#include "model/BaseCharacter.h"
#include "model/ChallengeObject.h"
#include "model/Level.h"
#include "model/LevelChallenge.h"
#include "model/items/BaseItem.h"
#include "model/items/ValueItem.h"
#include "platform/FileUtils.h"
#include "scenes/level/LevelAutoPlayer.h"
#include "scenes/level/LevelScene.h"
#include "scenes/level/LevelStart.h"
#include "scenes/level/ReplayFile.h"
#include "scenes/level/ReplayRecorder.h"
#include "scenes/level/ReplayStartRecord.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>

namespace ozz {

namespace {

constexpr float FrameSeconds = 1.0f / 60.0f;
// Longer than any level with its dialogs; a stuck bot ends as unfinished.
constexpr float MaxLevelSeconds = 400.0f;
// The finished dialog's tally is left to count up before the screen goes.
constexpr float TallySeconds = 3.0f;

// The targets the level set against what the miner brought in, the gold the map
// held at the start, and the time or taps that were still left: enough to tell a
// bot that ran out of time from one that stopped early, and a target no play can
// reach.
std::string shortfall(LevelScene* scene, int goldOnMap) {
  BaseCharacter* miner = scene->getCharacter();
  LevelChallenge* targets = scene->getLevel()->getLevelChallenge();
  LevelChallenge* progress = miner->getProgressChallenge();
  std::string text;
  for (ChallengeObject* target : targets->getChallengeObjs()) {
    ItemID id = target->getID();
    if (id == ItemID::ChallengeTime || id == ItemID::ChallengeTouches) {
      continue;
    }
    int now = std::max(0, progress->getNowTargetOfObjByID(id));
    text += (id == ItemID::ChallengeGold ? "gold " : "item " + std::to_string(toInt(id)) + " ") +
            std::to_string(now) + "/" + std::to_string(target->getTarget()) + " ";
  }
  // A bound on what the level can give: a target above it cannot be met.
  text += "of " + std::to_string(goldOnMap) + " on the map, ";
  if (miner->getPlayByTouches()) {
    text += "touches " + std::to_string(miner->getRemainingTouches()) + "/" +
            std::to_string(targets->getNowTargetOfObjByID(ItemID::ChallengeTouches)) + " left";
  } else {
    text += "time " + std::to_string(miner->getRemainingTime()) + "/" +
            std::to_string(targets->getNowTargetOfObjByID(ItemID::ChallengeTime)) + " s left";
  }
  return text;
}

// The gold of every item on the map: more than any play can bring in, as bags,
// animals' loads and changes come on top only by chance.
int goldOnMap(LevelScene* scene) {
  float gold = 0.0f;
  for (BaseItem* item : scene->getLevel()->getItemList()) {
    if (auto* valued = dynamic_cast<ValueItem*>(item)) {
      gold += valued->getGoldValue();
    }
  }
  return static_cast<int>(gold);
}

ScreenLevelRun::Played playOn(LevelScene* scene, ReplayFile header, const std::string& replays) {
  eng::Director* director = eng::Director::getInstance();
  int onMap = goldOnMap(scene);
  LevelAutoPlayer bot(scene);
  std::optional<ReplayRecorder> recorder;
  if (!replays.empty()) {
    recorder.emplace(scene, std::move(header));
  }
  ScreenLevelRun::Played played;
  float finishedAt = -1.0f;
  for (float elapsed = 0.0f; elapsed < MaxLevelSeconds; elapsed += FrameSeconds) {
    bot.step();
    director->stepFrame(FrameSeconds);
    JNIWrapper::getJNIWrapper()->processPending();
    if (recorder) {
      recorder->afterStep();
    }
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
  BaseCharacter* miner = scene->getCharacter();
  bool won = finishedAt >= 0.0f && miner->getPassMission();
  if (finishedAt < 0.0f) {
    played.result = "unfinished";
  } else {
    int gold = miner->getProgressChallenge()->getNowTargetOfObjByID(ItemID::ChallengeGold);
    int target =
        scene->getLevel()->getLevelChallenge()->getNowTargetOfObjByID(ItemID::ChallengeGold);
    played.result = std::string(won ? "won" : "lost") + " gold " + std::to_string(gold) + "/" +
                    std::to_string(target);
  }
  if (!won) {
    played.left = shortfall(scene, onMap);
  }
  if (recorder && !won) {
    // The exit status the game gives the same run: 1 lost, 2 unfinished.
    played.replay = ReplayRecorder::save(recorder->finish(finishedAt < 0.0f ? 2 : 1), replays);
  }
  return played;
}

// The level just read, on its screen, played to its end.
ScreenLevelRun::Played show(ReplayFile header, const std::string& replays) {
  eng::Scene* scene = LevelScene::createScene();
  auto* layer = scene->getChildren().empty()
                    ? nullptr
                    : dynamic_cast<LevelScene*>(scene->getChildren().at(0));
  if (layer == nullptr) {
    return {"unplayable", "", ""};
  }
  eng::RefPtr<LevelScene> held(layer);
  // The new scene comes in with the next frame; the level's own first step is the
  // one after, as when the game shows it at once.
  eng::Director::getInstance()->replaceScene(scene);
  eng::Director::getInstance()->stepFrame(FrameSeconds);
  return playOn(layer, std::move(header), replays);
}

} // namespace

bool ScreenLevelRun::setUp() {
  eng::FileUtils::getInstance()->setAssetRoot(OZZARD_ASSET_ROOT);
  eng::ScreenMetrics::setDesign(GameDesign);
  eng::Director* director = eng::Director::getInstance();
  if (!director->initHeadless(1280, 768)) {
    std::fprintf(stderr, "ScreenLevelRun: no headless display\n");
    return false;
  }
  director->setDrawsFrames(false);
  IngameManager::getInstance()->initDatabase();
  ValueTableManager::getInstance();
  GameShopManager::getInstance();
  eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
  for (int i = 0; i < 3; ++i) {
    frames->addSpriteFramesWithFile("plist/tmp" + std::to_string(i) + ".plist");
  }
  // The level screen leaves for other screens; here it only ever ends.
  LevelScene::setLeaveHandler([](LoadingType) {});
  director->runWithScene(eng::Scene::create());
  director->stepFrame(FrameSeconds);
  return true;
}

void ScreenLevelRun::tearDown() {
  LevelScene::setLeaveHandler(nullptr);
  LevelDataManager::destroyInstance();
  eng::Director::getInstance()->shutdown();
  eng::AutoreleasePool::getInstance()->clear();
}

void ScreenLevelRun::prepare(bool arcade, int level, std::uint32_t seed) {
  IngameManager* record = IngameManager::getInstance();
  // The seed is applied again once the screen is set up, so that the game
  // replays the run the same.
  LevelStart::apply(seed);
  if (arcade) {
    record->setModeGame(GameMode::Arcade);
    record->setNowLevel(level);
  } else {
    record->setModeGame(GameMode::Classic);
    record->resetClassicMode(seed);
    record->setClassicNowLevel(level);
  }
  record->setLoadingType(LoadingType::Level);
}

ScreenLevelRun::Played ScreenLevelRun::play(bool arcade, int level, std::uint32_t seed,
                                            const std::string& replays) {
  prepare(arcade, level, seed);
  ReplayFile header;
  header.gameVersion = GameVersion;
  header.arcade = arcade;
  header.level = level;
  header.seed = seed;
  header.start = ReplayStartRecord::read();
  Played played = LevelDataManager::getInstance()->loadLevelData()
                      ? show(std::move(header), replays)
                      : Played{"unplayable", "", ""};
  // The finished screen goes the way a change of screen takes it.
  eng::Director* director = eng::Director::getInstance();
  director->replaceScene(eng::Scene::create());
  director->stepFrame(FrameSeconds);
  director->stepFrame(FrameSeconds);
  eng::AutoreleasePool::getInstance()->clear();
  return played;
}

test::ModelLevelBot::Outcome ScreenLevelRun::playModel(bool arcade, int level, std::uint32_t seed) {
  prepare(arcade, level, seed);
  LevelDataManager* manager = LevelDataManager::getInstance();
  if (!manager->loadLevelData()) {
    return {};
  }
  test::ModelLevelBot::Outcome outcome =
      test::ModelLevelBot(manager->getLevel(), manager->getCharacter()).play();
  manager->cleanOldLevelData();
  eng::AutoreleasePool::getInstance()->clear();
  return outcome;
}

} // namespace ozz
