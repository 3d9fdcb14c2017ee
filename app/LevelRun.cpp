/*
 * Sets up, plays and tears down one level, then answers with an exit status. The seed and the game
 * record are fixed first, a replay's start is laid over them, and the resulting state goes into
 * the header of a new recording. The level is then stepped by the headless loop or the director's
 * main loop, with hooks that feed a bot or a replay before each step and a recorder or a replay
 * after it. A replay is judged by its verdict, and a recording is saved before the shared objects
 * are torn down.
 */
#include "LevelRun.h"

#include "AutoplayRun.h"
#include "ExitStatus.h"
#include "HeadlessLevelRun.h"
#include "LevelFiles.h"
#include "ReplayHooks.h"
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
#include "core/GameUtils.h"
#include "core/GameVersion.h"
#include "core/IngameManager.h"
#include "data/GameShopManager.h"
#include "data/LevelDataManager.h"
#include "data/ValueTableManager.h"
#include "scenes/LoadingScene.h"
#include "scenes/level/LevelScene.h"
#include "scenes/level/LevelStateHash.h"
#include "scenes/level/ReplayPlayer.h"
#include "scenes/level/ReplayRecorder.h"
#include "scenes/level/ReplayStartRecord.h"

#include <cstdio>
#include <memory>
#include <string>

int LevelRun::play(const RunOptions& options, const std::optional<ozz::ReplayFile>& replay,
                   const std::string& replays) {
  eng::Director* director = eng::Director::getInstance();
  if (!options.headless) {
    eng::AudioEngine::getInstance()->setBackend(eng::SdlMixerAudioBackend::create());
  }
  // A level's run follows its one seed in everything, the draws of random bags
  // included, so that the seed a replay records is all it needs.
  std::uint32_t seed = options.seed ? *options.seed : ozz::GameUtils::fineClockSeed();
  // The same seed goes to prepareRecord, which resets a classic run with it, and into the header
  // below.
  ozz::GameUtils::setRunSeed(seed);
  prepareRecord(options, seed);
  if (replay) {
    // Comes after prepareRecord, whose database set-up and classic reset could otherwise undo it.
    ozz::ReplayStartRecord::apply(replay->start);
  }
  ozz::ReplayFile header;
  header.gameVersion = ozz::GameVersion;
  header.arcade = options.arcade;
  header.level = options.level;
  header.seed = seed;
  // Read before the level is created, so it holds the record as the level finds it and not as play
  // leaves it.
  header.start = ozz::ReplayStartRecord::read();
  std::string unreadable = LevelFiles::loadAndFindUnreadable();

  // The host's answers (purchases, videos) are applied on this thread, after each step.
  eng::RefPtr<eng::Node> hostPump(eng::Node::create());
  std::unique_ptr<ozz::ReplayRecorder> recorder;
  std::unique_ptr<ozz::ReplayPlayer> player;

  int status = Won;
  // An unreadable file skips the load of the level data. The message then ends in the file's name,
  // as in "level 7 could not be played: missing or unreadable plist/tmp1.plist", and has no such
  // ending when the level data itself failed.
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
    if (layer == nullptr) {
      status = Failure;
    } else if (replay) {
      player = std::make_unique<ozz::ReplayPlayer>(layer, *replay, ozz::GameVersion);
      // Keeps the level alive after it leaves the screen, since the verdict still reads its
      // outcome.
      eng::RefPtr<ozz::LevelScene> held(layer);
      // The returned status is dropped: without a bot it only speaks of the snapshot, and the
      // verdict decides here.
      HeadlessLevelRun::play(options, layer, {nullptr, player.get()});
      status = replayVerdict(*player, layer);
    } else {
      recorder = std::make_unique<ozz::ReplayRecorder>(layer, header);
      eng::RefPtr<ozz::LevelScene> held(layer);
      status = HeadlessLevelRun::play(options, layer, {recorder.get(), nullptr});
      recorder->finish(status);
    }
  } else {
    status = playInWindow(options, hostPump.get(), replay, header, recorder);
  }
  // Null for a replay and for a level that could not be played, so neither writes a file.
  if (recorder != nullptr) {
    std::string written = ozz::ReplayRecorder::save(recorder->getFile(), replays);
    if (!written.empty()) {
      std::fprintf(stderr, "ozzard: the replay of this level is %s\n", written.c_str());
    }
  }
  // The snapshot timer of a window run is registered on this node, and is taken off before the
  // director shuts down.
  director->getScheduler()->unscheduleAllForTarget(hostPump.get());
  ozz::LevelDataManager::destroyInstance();
  director->shutdown();
  eng::AutoreleasePool::getInstance()->clear();
  return status;
}

int LevelRun::replayVerdict(const ozz::ReplayPlayer& player, ozz::LevelScene* scene) {
  if (player.hasDiverged()) {
    std::fprintf(stderr, "ozzard: %s\n", player.getDivergence().c_str());
    return Diverged;
  }
  // No mismatch was found, yet the recording was not played to its end, as when the level left the
  // screen or the headless time cap was reached. This counts as diverged too.
  if (!player.isOver()) {
    std::fprintf(stderr, "ozzard: the replay stopped at step %u of %u\n", player.getStep(),
                 player.getFile().endStep);
    return Diverged;
  }
  std::printf("%s\n", ozz::LevelStateHash::outcomeOf(scene).c_str());
  std::fprintf(stderr, "ozzard: the replay matched at all %u recorded states\n",
               player.getComparedStates());
  // A faithful replay of a level recorded as lost answers 1, not 0.
  return player.getFile().exitStatus;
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
    // Set after the reset, so that the reset cannot replace the chosen level.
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
  // Ending the director is what lets the main loop in play return, three seconds after the message
  // is shown.
  scene->scheduleOnce([](float) { eng::Director::getInstance()->end(); }, 3.0f, "leave");
  return scene;
}

int LevelRun::playInWindow(const RunOptions& options, eng::Node* timers,
                           const std::optional<ozz::ReplayFile>& replay,
                           const ozz::ReplayFile& header,
                           std::unique_ptr<ozz::ReplayRecorder>& recorder) {
  constexpr float FrameSeconds = RunOptions::FrameSeconds;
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
  ozz::LevelScene* layer = ozz::AutoplayRun::levelOf(scene);
  // Keeps the level valid for the hooks and the verdict after the player has moved on to another
  // scene.
  eng::RefPtr<ozz::LevelScene> held(layer);
  std::unique_ptr<ozz::AutoplayRun> run;
  std::unique_ptr<ozz::ReplayPlayer> player;
  float played = 0.0f;
  if (options.autoplay && layer != nullptr) {
    run = std::make_unique<ozz::AutoplayRun>(layer, options.secondChance);
  }
  if (layer != nullptr && replay) {
    player = std::make_unique<ozz::ReplayPlayer>(layer, *replay, ozz::GameVersion);
  } else if (layer != nullptr) {
    recorder = std::make_unique<ozz::ReplayRecorder>(layer, header);
  }
  // The bot and a replay play before each fixed step, as they do headless, so
  // that a level played in a window replays the same without one.
  ReplayHooks hooks{recorder.get(), player.get()};
  // The hooks capture locals by reference, so they are cleared after the main loop, before those
  // locals go. The layer needs no null test inside them, because a recorder is made only when
  // there is a layer.
  director->setStepHooks(
      [&run, &played, &hooks] {
        if (run != nullptr) {
          played += FrameSeconds;
          run->step(FrameSeconds);
        }
        hooks.beforeStep();
      },
      [&run, &hooks, layer] {
        ozz::JNIWrapper::getJNIWrapper()->processPending();
        hooks.afterStep();
        // Leaving for another level ends this one's replay; the next is not recorded.
        if (hooks.recorder != nullptr && !hooks.recorder->isFinished() && !layer->isRunning()) {
          // The test for an unfinished recorder keeps this to one call, although the hook goes on
          // running through the levels that follow.
          hooks.recorder->finish(Won);
        }
        if ((run != nullptr && run->isTallied()) ||
            (hooks.player != nullptr && hooks.player->isOver())) {
          eng::Director::getInstance()->end();
        }
      });
  if (!options.snapshot.empty()) {
    std::string file = options.snapshot;
    // A zero interval with zero repeats makes this a single shot after snapshotAt seconds.
    director->getScheduler()->schedule(
        [file](float) { eng::Director::getInstance()->saveSnapshot(file); }, timers, 0.0f, 0,
        options.snapshotAt, false, "snapshot");
  }
  director->mainLoop();
  director->setStepHooks(nullptr, nullptr);
  int status = Won;
  if (options.autoplay) {
    // A bot run whose level layer was not found has no result to report and fails.
    status = run != nullptr ? run->report(played) : Failure;
  }
  if (player != nullptr) {
    // The verdict replaces whatever status was set above.
    status = replayVerdict(*player, layer);
  } else if (replay) {
    // A replay was asked for, but without a level layer no player was made for it.
    status = Failure;
  } else if (recorder != nullptr && !recorder->isFinished()) {
    // Covers a program that ends while the level is still on screen; a level left earlier was
    // already finished by the hook.
    recorder->finish(status);
  }
  return status;
}
