// Plays a list of levels back to back in one process, each through the real
// level screen with the screen bot, headless and without drawing, each from the
// run seed it was given. After every level the screen is let go and the
// process's live objects and resident memory are measured: a level that leaks
// shows as growth over the first one.
//
// usage: ozzard_soak [--replays DIR] SEED LEVEL...   (a LEVEL is a7 for arcade 7,
// c3 for classic 3)
// Prints one line a level: "<level> seed <S> <result> live <objects> rss <kB>",
// the result being "won gold g/t", "lost gold g/t", "unfinished" or "unplayable".
// A level not won also gets a line "<level> seed <S> left <what was short>", and
// with --replays its replay is kept in DIR/<level>-seed<S>/ and named on a line
// "<level> seed <S> replay <path>", so that the loss can be played again and
// looked at (ozzard --replay FILE --window).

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
#include "platform/FileUtils.h"
#include "scenes/level/LevelAutoPlayer.h"
#include "scenes/level/LevelScene.h"
#include "scenes/level/LevelStart.h"
#include "scenes/level/ReplayFile.h"
#include "scenes/level/ReplayRecorder.h"
#include "scenes/level/ReplayStartRecord.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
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

struct Played {
  std::string result;
  // What a level not won was short of, and the replay kept of it.
  std::string left;
  std::string replay;
};

// The targets the level set against what the miner brought in, and the time or
// taps that were still left: enough to tell a bot that ran out of time from one
// that stopped early.
std::string shortfall(ozz::LevelScene* scene) {
  ozz::BaseCharacter* miner = scene->getCharacter();
  ozz::LevelChallenge* targets = scene->getLevel()->getLevelChallenge();
  ozz::LevelChallenge* progress = miner->getProgressChallenge();
  std::string text;
  for (ozz::ChallengeObject* target : targets->getChallengeObjs()) {
    ozz::ItemID id = target->getID();
    if (id == ozz::ItemID::ChallengeTime || id == ozz::ItemID::ChallengeTouches) {
      continue;
    }
    int now = std::max(0, progress->getNowTargetOfObjByID(id));
    text += (id == ozz::ItemID::ChallengeGold ? "gold "
                                              : "item " + std::to_string(ozz::toInt(id)) + " ") +
            std::to_string(now) + "/" + std::to_string(target->getTarget()) + " ";
  }
  if (miner->getPlayByTouches()) {
    text += "touches " + std::to_string(miner->getRemainingTouches()) + "/" +
            std::to_string(targets->getNowTargetOfObjByID(ozz::ItemID::ChallengeTouches)) + " left";
  } else {
    text += "time " + std::to_string(miner->getRemainingTime()) + "/" +
            std::to_string(targets->getNowTargetOfObjByID(ozz::ItemID::ChallengeTime)) + " s left";
  }
  return text;
}

Played play(ozz::LevelScene* scene, ozz::ReplayFile header, const std::string& replays) {
  eng::Director* director = eng::Director::getInstance();
  ozz::LevelAutoPlayer bot(scene);
  std::optional<ozz::ReplayRecorder> recorder;
  if (!replays.empty()) {
    recorder.emplace(scene, std::move(header));
  }
  Played played;
  float finishedAt = -1.0f;
  for (float elapsed = 0.0f; elapsed < MaxLevelSeconds; elapsed += FrameSeconds) {
    bot.step();
    director->stepFrame(FrameSeconds);
    ozz::JNIWrapper::getJNIWrapper()->processPending();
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
  ozz::BaseCharacter* miner = scene->getCharacter();
  bool won = finishedAt >= 0.0f && miner->getPassMission();
  if (finishedAt < 0.0f) {
    played.result = "unfinished";
  } else {
    int gold = miner->getProgressChallenge()->getNowTargetOfObjByID(ozz::ItemID::ChallengeGold);
    int target =
        scene->getLevel()->getLevelChallenge()->getNowTargetOfObjByID(ozz::ItemID::ChallengeGold);
    played.result = std::string(won ? "won" : "lost") + " gold " + std::to_string(gold) + "/" +
                    std::to_string(target);
  }
  if (!won) {
    played.left = shortfall(scene);
  }
  if (recorder && !won) {
    // The exit status the game gives the same run: 1 lost, 2 unfinished.
    played.replay = ozz::ReplayRecorder::save(recorder->finish(finishedAt < 0.0f ? 2 : 1), replays);
  }
  return played;
}

Played playLevel(bool arcade, int level, std::uint32_t seed, const std::string& replays) {
  ozz::IngameManager* record = ozz::IngameManager::getInstance();
  // As a level started with a seed from the command line: the seed is applied
  // again once the screen is set up, so that the game replays the run the same.
  ozz::LevelStart::apply(seed);
  if (arcade) {
    record->setModeGame(ozz::GameMode::Arcade);
    record->setNowLevel(level);
  } else {
    record->setModeGame(ozz::GameMode::Classic);
    record->resetClassicMode(seed);
    record->setClassicNowLevel(level);
  }
  record->setLoadingType(ozz::LoadingType::Level);
  ozz::ReplayFile header;
  header.gameVersion = ozz::GameVersion;
  header.arcade = arcade;
  header.level = level;
  header.seed = seed;
  header.start = ozz::ReplayStartRecord::read();
  if (!ozz::LevelDataManager::getInstance()->loadLevelData()) {
    return {"unplayable", "", ""};
  }
  eng::Scene* scene = ozz::LevelScene::createScene();
  auto* layer = scene->getChildren().empty()
                    ? nullptr
                    : dynamic_cast<ozz::LevelScene*>(scene->getChildren().at(0));
  if (layer == nullptr) {
    return {"unplayable", "", ""};
  }
  eng::RefPtr<ozz::LevelScene> held(layer);
  // The new scene comes in with the next frame; the level's own first step is the
  // one after, as when the game shows it at once.
  eng::Director::getInstance()->replaceScene(scene);
  eng::Director::getInstance()->stepFrame(FrameSeconds);
  return play(layer, std::move(header), replays);
}

} // namespace

int main(int argc, char** argv) {
  eng::AppEnvironment::setIdentity(ozz::GameIdentity);
  int first = 1;
  std::string replays;
  if (argc > 2 && std::string(argv[1]) == "--replays") {
    replays = argv[2];
    first = 3;
  }
  if (argc < first + 2) {
    std::fprintf(stderr, "usage: ozzard_soak [--replays DIR] SEED LEVEL...\n");
    return 2;
  }
  if (std::getenv("OZZARD_SOAK_LOG") == nullptr) {
    eng::Log::setSink([](const std::string&) {});
  }
  auto seed = static_cast<std::uint32_t>(std::strtoul(argv[first], nullptr, 10));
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

  for (int i = first + 1; i < argc; ++i) {
    std::string name = argv[i];
    bool arcade = name[0] == 'a';
    int level = std::atoi(name.c_str() + 1);
    std::string folder =
        replays.empty() ? "" : replays + "/" + name + "-seed" + std::to_string(seed);
    Played played = playLevel(arcade, level, seed, folder);
    // The finished screen goes the way a change of screen takes it.
    director->replaceScene(eng::Scene::create());
    director->stepFrame(FrameSeconds);
    director->stepFrame(FrameSeconds);
    eng::AutoreleasePool::getInstance()->clear();
    if (!played.left.empty()) {
      std::printf("%s seed %u left %s\n", name.c_str(), seed, played.left.c_str());
    }
    if (!played.replay.empty()) {
      std::printf("%s seed %u replay %s\n", name.c_str(), seed, played.replay.c_str());
    }
    std::printf("%s seed %u %s live %ld rss %ld\n", name.c_str(), seed, played.result.c_str(),
                eng::Ref::getLiveCount(), residentKilobytes());
    std::fflush(stdout);
  }
  ozz::LevelDataManager::destroyInstance();
  director->shutdown();
  eng::AutoreleasePool::getInstance()->clear();
  return 0;
}
