#include "2d/Director.h"
#include "2d/Scene.h"
#include "base/AutoreleasePool.h"
#include "core/GameUtils.h"
#include "core/IngameManager.h"
#include "data/GameShopManager.h"
#include "data/LevelDataManager.h"
#include "data/ValueTableManager.h"
#include "scenes/level/LevelAutoPlayer.h"
#include "scenes/level/LevelScene.h"
#include "scenes/level/LevelStateHash.h"
#include "scenes/level/ReplayPlayer.h"
#include "scenes/level/ReplayRecorder.h"
#include "scenes/level/ReplayStartRecord.h"
#include "shop/RecordingHost.h"
#include "support/HeadlessDirector.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ozz {
namespace {

constexpr std::uint32_t Seed = 11;
// Longer than the level with its dialogs; a run that has not ended by then fails.
constexpr int MaxSteps = 200 * 60;

struct Played {
  unsigned steps = 0;
  ReplayFile::Fields state;
  std::string outcome;
};

// Shipped levels played by the bot through the real level screen, the loop fed
// display frames of a chosen length, as a window on a display of that rate would.
class LevelFrameRateTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(test::openHeadlessDirector());
    eng::Director::getInstance()->setDrawsFrames(false);
    test::loadLevelSheets();
    ValueTableManager::getInstance()->loadInitDataFromXML();
    GameShopManager::getInstance();
    _start = ReplayStartRecord::read();
    LevelScene::setLeaveHandler([](LoadingType) {});
  }

  void TearDown() override {
    eng::Director* director = eng::Director::getInstance();
    director->setStepHooks(nullptr, nullptr);
    director->reset();
    director->setDrawsFrames(true);
    LevelScene::setLeaveHandler({});
    LevelDataManager::destroyInstance();
    eng::AutoreleasePool::getInstance()->clear();
    ReplayStartRecord::apply(_start);
  }

  // The level from the same seed and the same record every time.
  LevelScene* open(int level) {
    eng::Director::getInstance()->reset();
    LevelDataManager::destroyInstance();
    eng::AutoreleasePool::getInstance()->clear();
    ReplayStartRecord::apply(_start);
    GameUtils::setRunSeed(Seed);
    IngameManager* record = IngameManager::getInstance();
    record->setModeGame(GameMode::Arcade);
    record->setNowLevel(level);
    record->setLoadingType(LoadingType::Level);
    if (!LevelDataManager::getInstance()->loadLevelData()) {
      return nullptr;
    }
    eng::Scene* scene = LevelScene::createScene();
    auto* layer = dynamic_cast<LevelScene*>(scene->getChildren().at(0));
    eng::Director::getInstance()->runWithScene(scene);
    return layer;
  }

  // Plays until the finished dialog is up, and reads the level at that step.
  static Played play(LevelScene* scene, float frameSeconds, ReplayRecorder* recorder = nullptr) {
    eng::Director* director = eng::Director::getInstance();
    LevelAutoPlayer bot(scene);
    Played played;
    bool done = false;
    director->setStepHooks([&bot] { bot.step(); },
                           [&] {
                             if (recorder != nullptr) {
                               recorder->afterStep();
                             }
                             ++played.steps;
                             if (!done && bot.isFinished()) {
                               done = true;
                               played.state = LevelStateHash::fieldsOf(scene);
                               played.outcome = LevelStateHash::outcomeOf(scene);
                               if (recorder != nullptr) {
                                 recorder->finish(0);
                               }
                             }
                           });
    while (!done && played.steps < MaxSteps) {
      director->advance(frameSeconds);
    }
    director->setStepHooks(nullptr, nullptr);
    played.steps = done ? played.steps : 0;
    return played;
  }

  test::RecordingHostGuard _host;
  ReplayFile::Fields _start;
};

// The same level and seed end at the same step in the same state whether the
// display runs at 30, 60 or 144 Hz: the simulation only ever sees 1/60 s steps.
TEST_F(LevelFrameRateTest, ThirtySixtyAndHundredFortyFourHertzPlayTheSame) {
  const int levels[] = {6, 21};
  const float rates[] = {1.0f / 30.0f, 1.0f / 144.0f};
  for (int level : levels) {
    LevelScene* scene = open(level);
    ASSERT_NE(scene, nullptr) << "level " << level;
    Played atSixty = play(scene, 1.0f / 60.0f);
    ASSERT_GT(atSixty.steps, 0u) << "level " << level << " did not end";
    for (float frame : rates) {
      scene = open(level);
      ASSERT_NE(scene, nullptr);
      Played other = play(scene, frame);
      EXPECT_EQ(other.steps, atSixty.steps) << "level " << level << " at " << 1.0f / frame << " Hz";
      EXPECT_EQ(other.outcome, atSixty.outcome) << "level " << level << " at " << 1.0f / frame;
      EXPECT_EQ(other.state, atSixty.state) << "level " << level << " at " << 1.0f / frame;
    }
  }
}

// A level played in a window on a fast display, every frame drawn, replays
// headless without drawing, every recorded state matching; moving one recorded
// tap is caught at the next state.
TEST_F(LevelFrameRateTest, ALevelPlayedAtHundredFortyFourHertzReplaysAtSixty) {
  LevelScene* scene = open(6);
  ASSERT_NE(scene, nullptr);
  ReplayFile header;
  header.gameVersion = "test";
  header.level = 6;
  header.seed = Seed;
  header.start = _start;
  auto recorder = std::make_unique<ReplayRecorder>(scene, header);
  eng::Director::getInstance()->setDrawsFrames(true);
  Played recorded = play(scene, 1.0f / 144.0f, recorder.get());
  eng::Director::getInstance()->setDrawsFrames(false);
  ASSERT_GT(recorded.steps, 0u);
  ReplayFile file = recorder->getFile();
  recorder.reset();
  ASSERT_GT(file.states.size(), 2u);
  ASSERT_GT(file.inputs.size(), 4u);

  auto replay = [this](const ReplayFile& script) {
    LevelScene* again = open(6);
    auto player = std::make_unique<ReplayPlayer>(again, script, "test");
    eng::Director* director = eng::Director::getInstance();
    director->setStepHooks([&player] { player->beforeStep(); }, [&player] { player->afterStep(); });
    while (!player->isOver()) {
      director->advance(1.0f / 60.0f);
    }
    director->setStepHooks(nullptr, nullptr);
    return player;
  };
  std::unique_ptr<ReplayPlayer> same = replay(file);
  EXPECT_FALSE(same->hasDiverged()) << same->getDivergence();
  EXPECT_EQ(same->getComparedStates(), file.states.size());

  // The third tap (the first shot) a second later.
  ReplayFile edited = file;
  edited.inputs[4].step += 60;
  edited.inputs[5].step += 60;
  unsigned firstShot = file.inputs[4].step;
  std::unique_ptr<ReplayPlayer> moved = replay(edited);
  ASSERT_TRUE(moved->hasDiverged());
  EXPECT_NE(moved->getDivergence().find("diverges at step"), std::string::npos)
      << moved->getDivergence();
  EXPECT_GT(moved->getStep(), firstShot);
  EXPECT_LE(moved->getStep(), firstShot + ReplayFile::StateEverySteps);
}

} // namespace
} // namespace ozz
