#include "AutoplayRun.h"
#include "LevelFiles.h"
#include "PrivateWritableDirectory.h"

#include "2d/Director.h"
#include "2d/Label.h"
#include "2d/Scene.h"
#include "2d/Scheduler.h"
#include "audio/AudioEngine.h"
#include "audio/SdlMixerAudioBackend.h"
#include "base/AppEnvironment.h"
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "base/Random.h"
#include "base/ScreenMetrics.h"
#include "bridge/JNIWrapper.h"
#include "core/GameDesign.h"
#include "core/GameIdentity.h"
#include "core/GameUtils.h"
#include "core/GameVersion.h"
#include "core/IngameManager.h"
#include "data/GameShopManager.h"
#include "data/LevelDataManager.h"
#include "data/ValueTableManager.h"
#include "model/BaseCharacter.h"
#include "model/Level.h"
#include "model/items/BaseItem.h"
#include "platform/FileUtils.h"
#include "scenes/AppDelegate.h"
#include "scenes/LoadingScene.h"
#include "scenes/ScriptRunner.h"
#include "scenes/level/LevelScene.h"
#include "scenes/level/LevelStateHash.h"
#include "scenes/level/ReplayFile.h"
#include "scenes/level/ReplayPlayer.h"
#include "scenes/level/ReplayRecorder.h"
#include "scenes/level/ReplayStartRecord.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string>

namespace {

constexpr float FrameSeconds = 1.0f / 60.0f;
// A level never lasts this long; a bot that gets stuck still ends.
constexpr float MaxHeadlessSeconds = 900.0f;

enum ExitStatus { Won = 0, Lost = 1, Failure = 2, Diverged = 3 };

struct Options {
  bool arcade = true;
  int level = 0;
  bool headless = false;
  bool autoplay = false;
  bool secondChance = false;
  bool verbose = false;
  std::optional<std::uint32_t> seed;
  std::string snapshot;
  float snapshotAt = -1.0f;
  std::string script;
  std::string replay;
  bool window = false;
  std::string renderer;
  int width = 1280;
  int height = 768;
};

void printUsage() {
  std::fprintf(
      stderr, "usage: ozzard [--headless --snapshot FILE --at SECONDS] [--verbose]\n"
              "       ozzard --script FILE [--headless] [--seed S] [--verbose]\n"
              "       ozzard (--level N | --classic N) [--headless] [--autoplay] [--seed S]\n"
              "              [--second-chance] [--verbose] [--snapshot FILE --at SECONDS]\n"
              "       any of them with [--size WIDTHxHEIGHT] [--renderer NAME] (in a window)\n"
              "  (no level)       the game from its start-up screen and home screen\n"
              "  --level N        play arcade level N in a window\n"
              "  --classic N      play classic level N (the first level of a run)\n"
              "  --headless       no window: frames are stepped at 60 per second\n"
              "  --autoplay       a bot plays; the result is printed and is the exit status\n"
              "                   (0 won, 1 lost, 2 the level could not be played)\n"
              "  --second-chance  the bot buys a classic second chance when it can\n"
              "  --verbose        keep the game's log on a headless run\n"
              "  --snapshot FILE  write a PNG of the screen at --at SECONDS of play\n"
              "  --script FILE    the game from its start, driven by the steps of FILE; the\n"
              "                   exit status is 1 and the failing step is printed when one fails\n"
              "  --size WxH       the frame in pixels (headless) or the first window's size\n"
              "  --renderer NAME  the window's SDL renderer: software, opengl, opengles2, ...\n"
              "                   (default: the best accelerated one, else software)\n"
              "  F11, Alt+Enter   full screen on and off in a window\n");
  std::fprintf(stderr, "       ozzard --replay FILE [--window] [--verbose]\n"
                       "  --replay FILE    a recorded level played again, headless (--window:\n"
                       "                   in a window), to the recorded result and exit status;\n"
                       "                   exit status 3 and the step where it diverged if not\n");
}

// A whole decimal number within [minimum, maximum]; anything else, an overflow
// included, is refused rather than wrapped into some other level or seed.
bool parseInt(const char* text, long long minimum, long long maximum, long long& out) {
  char* end = nullptr;
  errno = 0;
  long long value = std::strtoll(text, &end, 10);
  if (end == text || *end != '\0' || errno == ERANGE || value < minimum || value > maximum) {
    return false;
  }
  out = value;
  return true;
}

// "WIDTHxHEIGHT" in pixels, each side within what a display could be.
bool parseSize(const std::string& text, int& width, int& height) {
  std::size_t x = text.find('x');
  if (x == std::string::npos) {
    return false;
  }
  long long w = 0;
  long long h = 0;
  std::string left = text.substr(0, x);
  std::string right = text.substr(x + 1);
  if (!parseInt(left.c_str(), 64, 16384, w) || !parseInt(right.c_str(), 64, 16384, h)) {
    return false;
  }
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

std::optional<Options> parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    bool hasValue = i + 1 < argc;
    long long number = 0;
    if ((arg == "--level" || arg == "--classic") && hasValue &&
        parseInt(argv[i + 1], 1, std::numeric_limits<int>::max(), number)) {
      options.arcade = arg == "--level";
      options.level = static_cast<int>(number);
      ++i;
    } else if (arg == "--seed" && hasValue &&
               parseInt(argv[i + 1], 0, std::numeric_limits<std::uint32_t>::max(), number)) {
      options.seed = static_cast<std::uint32_t>(number);
      ++i;
    } else if (arg == "--script" && hasValue) {
      options.script = argv[++i];
    } else if (arg == "--replay" && hasValue) {
      options.replay = argv[++i];
    } else if (arg == "--window") {
      options.window = true;
    } else if (arg == "--snapshot" && hasValue) {
      options.snapshot = argv[++i];
    } else if (arg == "--at" && hasValue) {
      char* end = nullptr;
      options.snapshotAt = std::strtof(argv[i + 1], &end);
      if (end == argv[i + 1] || *end != '\0' || !(options.snapshotAt >= 0.0f) ||
          options.snapshotAt > MaxHeadlessSeconds) {
        return std::nullopt;
      }
      ++i;
    } else if (arg == "--renderer" && hasValue) {
      options.renderer = argv[++i];
    } else if (arg == "--size" && hasValue) {
      if (!parseSize(argv[i + 1], options.width, options.height)) {
        return std::nullopt;
      }
      ++i;
    } else if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--autoplay") {
      options.autoplay = true;
    } else if (arg == "--verbose") {
      options.verbose = true;
    } else if (arg == "--second-chance") {
      options.secondChance = true;
    } else {
      return std::nullopt;
    }
  }
  // The game's own start has no bot, and headless it is only there to be looked at.
  bool levelOnly = options.autoplay || options.secondChance;
  bool idleHeadless = options.headless && options.snapshot.empty() && options.script.empty();
  bool scripted = !options.script.empty();
  if (!options.replay.empty()) {
    // A replay brings its own level and seed and is played by its own inputs.
    bool alone = options.level == 0 && !scripted && !levelOnly && !options.headless &&
                 !options.seed && options.snapshot.empty() &&
                 (options.renderer.empty() || options.window);
    if (!alone) {
      return std::nullopt;
    }
    options.headless = !options.window;
    return options;
  }
  if (options.window || (options.level == 0 && (levelOnly || idleHeadless)) ||
      (scripted && options.level != 0) || (scripted && !options.snapshot.empty()) ||
      (!options.snapshot.empty() && options.snapshotAt < 0.0f) ||
      (options.headless && !options.renderer.empty())) {
    return std::nullopt;
  }
  return options;
}

// With a seed every random source of the run follows it; without, the clock.
std::uint32_t runSeed(const Options& options) {
  if (options.seed) {
    ozz::GameUtils::setRunSeed(*options.seed);
    return *options.seed;
  }
  auto seed = ozz::GameUtils::fineClockSeed();
  eng::Random::seed(seed);
  return seed;
}

// The player is told, briefly, and the program leaves.
eng::Scene* makeLoadFailureScene(const Options& options) {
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

// What records or replays a level: at most one of the two is set.
struct ReplayHooks {
  ozz::ReplayRecorder* recorder = nullptr;
  ozz::ReplayPlayer* player = nullptr;

  void beforeStep() const {
    if (player != nullptr) {
      player->beforeStep();
    }
  }
  void afterStep() const {
    if (recorder != nullptr) {
      recorder->afterStep();
    }
    if (player != nullptr) {
      player->afterStep();
    }
  }
};

int runHeadless(const Options& options, ozz::LevelScene* scene, const ReplayHooks& replay) {
  eng::Director* director = eng::Director::getInstance();
  eng::RefPtr<ozz::LevelScene> held(scene);
  ozz::AutoplayRun run(scene, options.secondChance);
  float elapsed = 0.0f;
  bool snapshotDone = options.snapshot.empty();
  bool snapshotFailed = false;
  director->setStepHooks(
      [&] {
        if (options.autoplay) {
          run.step(FrameSeconds);
        }
        replay.beforeStep();
      },
      [&] {
        ozz::JNIWrapper::getJNIWrapper()->processPending();
        elapsed += FrameSeconds;
        replay.afterStep();
      });
  auto started = std::chrono::steady_clock::now();
  while (elapsed < MaxHeadlessSeconds) {
    director->advance(FrameSeconds);
    if (!snapshotDone && elapsed >= options.snapshotAt) {
      snapshotDone = true;
      if (!director->saveSnapshot(options.snapshot)) {
        std::fprintf(stderr, "ozzard: the snapshot %s could not be written\n",
                     options.snapshot.c_str());
        snapshotFailed = true;
      }
    }
    if (director->getRunningScene() == nullptr || !scene->isRunning()) {
      break;
    }
    if (replay.player != nullptr) {
      if (replay.player->isOver()) {
        break;
      }
      continue;
    }
    if (run.isTallied() && snapshotDone) {
      break;
    }
    if (!options.autoplay && snapshotDone) {
      break;
    }
  }
  director->setStepHooks(nullptr, nullptr);
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::fprintf(stderr, "ozzard: %.1f s of play in %.2f s (%.0fx real time)\n",
               static_cast<double>(elapsed), wall,
               static_cast<double>(elapsed) / std::max(wall, 1e-6));
  if (!options.autoplay) {
    return snapshotFailed ? Failure : Won;
  }
  int status = run.report(elapsed);
  return snapshotFailed ? Failure : status;
}

// Where levels' replays are kept: in the player's writable folder even for a run
// that plays on a private record, so that a bot's run can be replayed later.
std::string replayFolder() {
  if (const char* own = std::getenv("OZZARD_REPLAY_DIR"); own != nullptr && *own != '\0') {
    return own;
  }
  return eng::FileUtils::getDefaultWritablePath() + "/replays";
}

// The replay's verdict: its recorded status when it played back the same, else
// what went wrong, named.
int replayVerdict(const ozz::ReplayPlayer& player, ozz::LevelScene* scene) {
  if (player.hasDiverged()) {
    std::fprintf(stderr, "ozzard: %s\n", player.getDivergence().c_str());
    return Diverged;
  }
  if (!player.isOver()) {
    std::fprintf(stderr, "ozzard: the replay stopped at step %u of %u\n", player.getStep(),
                 player.getFile().endStep);
    return Diverged;
  }
  std::printf("%s\n", ozz::LevelStateHash::outcomeOf(scene).c_str());
  std::fprintf(stderr, "ozzard: the replay matched at all %u recorded states\n",
               player.getComparedStates());
  return player.getFile().exitStatus;
}

// The whole game, from the start-up screen on. Headless, frames are stepped at a
// fixed rate until the snapshot is written or the game ends.
int runGame(const Options& options) {
  eng::Director* director = eng::Director::getInstance();
  ozz::ScriptRunner script;
  if (!options.script.empty() && !script.load(options.script)) {
    std::fprintf(stderr, "ozzard: %s\n", script.getFailure().c_str());
    return Failure;
  }
  int status = Won;
  {
    ozz::AppDelegate app;
    if (!app.applicationDidFinishLaunching(!options.headless)) {
      return Failure;
    }
    if (!options.script.empty()) {
      if (script.run(options.headless) != 0) {
        std::fprintf(stderr, "ozzard: %s\n", script.getFailure().c_str());
        status = Lost;
      }
    } else if (options.headless) {
      float elapsed = 0.0f;
      while (elapsed < MaxHeadlessSeconds && director->getRunningScene() != nullptr) {
        director->stepFrame(FrameSeconds);
        elapsed += FrameSeconds;
        if (!options.snapshot.empty() && elapsed >= options.snapshotAt) {
          if (!director->saveSnapshot(options.snapshot)) {
            std::fprintf(stderr, "ozzard: the snapshot %s could not be written\n",
                         options.snapshot.c_str());
            status = Failure;
          }
          break;
        }
      }
    } else {
      eng::RefPtr<eng::Node> snapshotTimer(eng::Node::create());
      if (!options.snapshot.empty()) {
        std::string file = options.snapshot;
        director->getScheduler()->schedule(
            [file](float) { eng::Director::getInstance()->saveSnapshot(file); },
            snapshotTimer.get(), 0.0f, 0, options.snapshotAt, false, "snapshot");
      }
      director->mainLoop();
      director->getScheduler()->unscheduleAllForTarget(snapshotTimer.get());
    }
  }
  ozz::LevelDataManager::destroyInstance();
  director->shutdown();
  eng::AutoreleasePool::getInstance()->clear();
  return status;
}

} // namespace

int main(int argc, char** argv) {
  eng::AppEnvironment::setIdentity(ozz::GameIdentity);
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("ozzard %s\n", ozz::GameVersion);
      return 0;
    }
  }
  std::optional<Options> parsed = parse(argc, argv);
  if (!parsed) {
    printUsage();
    return Failure;
  }
  Options options = *parsed;
  std::optional<ozz::ReplayFile> replay;
  if (!options.replay.empty()) {
    std::string error;
    replay = ozz::ReplayFile::load(options.replay, error);
    if (!replay) {
      std::fprintf(stderr, "ozzard: the replay %s\n", error.c_str());
      return Failure;
    }
    options.arcade = replay->arcade;
    options.level = replay->level;
    options.seed = replay->seed;
  }
  if (options.headless && !options.verbose) {
    // Only the result is printed; the game's running commentary is dropped.
    eng::Log::setSink([](const std::string&) {});
  }
  if (options.headless) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    // No window to close: an interrupt or a timeout must end the run at once.
    setenv("SDL_NO_SIGNAL_HANDLERS", "1", 0);
  }
  // A headless or scripted run is a bot's or a script's: it plays on a record of
  // its own and never touches the player's progress.
  // A replay plays on one too: its start comes from the file.
  bool ownRecord = options.headless || !options.script.empty() || replay.has_value();
  std::string replays = replayFolder();
  PrivateWritableDirectory privateDir(ownRecord && std::getenv("OZZARD_WRITABLE_DIR") == nullptr);
  if (std::getenv("OZZARD_ASSET_ROOT") == nullptr) {
    eng::FileUtils::getInstance()->setAssetRoot(OZZARD_ASSET_ROOT);
  }
  eng::ScreenMetrics::setDesign(ozz::GameDesign);
  eng::Director* director = eng::Director::getInstance();
  bool device = options.headless ? director->initHeadless(options.width, options.height)
                                 : director->initWindow(ozz::GameIdentity.name, options.width,
                                                        options.height, options.renderer);
  if (!device) {
    std::fprintf(stderr, "ozzard: no display could be opened\n");
    return Failure;
  }
  // Nobody looks at a headless frame: only a snapshot is drawn.
  director->setDrawsFrames(!options.headless);
  ozz::LoadingScene::setWaitsForPictures(!options.headless);
  if (options.level == 0) {
    runSeed(options);
    return runGame(options);
  }
  if (!options.headless) {
    eng::AudioEngine::getInstance()->setBackend(eng::SdlMixerAudioBackend::create());
  }
  // A level's run follows its one seed in everything, the draws of random bags
  // included, so that the seed a replay records is all it needs.
  std::uint32_t seed = options.seed ? *options.seed : ozz::GameUtils::fineClockSeed();
  ozz::GameUtils::setRunSeed(seed);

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
  if (replay) {
    ozz::ReplayStartRecord::apply(replay->start);
  }
  ozz::ReplayFile header;
  header.gameVersion = ozz::GameVersion;
  header.arcade = options.arcade;
  header.level = options.level;
  header.seed = seed;
  header.start = ozz::ReplayStartRecord::read();
  std::string unreadable = LevelFiles::loadAndFindUnreadable();

  // The host's answers (purchases, videos) are applied on this thread, after each step.
  eng::RefPtr<eng::Node> hostPump(eng::Node::create());
  std::unique_ptr<ozz::ReplayRecorder> recorder;
  std::unique_ptr<ozz::ReplayPlayer> player;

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
    if (layer == nullptr) {
      status = Failure;
    } else if (replay) {
      player = std::make_unique<ozz::ReplayPlayer>(layer, *replay, ozz::GameVersion);
      eng::RefPtr<ozz::LevelScene> held(layer);
      runHeadless(options, layer, {nullptr, player.get()});
      status = replayVerdict(*player, layer);
    } else {
      recorder = std::make_unique<ozz::ReplayRecorder>(layer, header);
      eng::RefPtr<ozz::LevelScene> held(layer);
      status = runHeadless(options, layer, {recorder.get(), nullptr});
      recorder->finish(status);
    }
  } else {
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
    eng::RefPtr<ozz::LevelScene> held(layer);
    std::unique_ptr<ozz::AutoplayRun> run;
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
            hooks.recorder->finish(Won);
          }
          if ((run != nullptr && run->isTallied()) ||
              (hooks.player != nullptr && hooks.player->isOver())) {
            eng::Director::getInstance()->end();
          }
        });
    if (!options.snapshot.empty()) {
      std::string file = options.snapshot;
      director->getScheduler()->schedule(
          [file](float) { eng::Director::getInstance()->saveSnapshot(file); }, hostPump.get(), 0.0f,
          0, options.snapshotAt, false, "snapshot");
    }
    director->mainLoop();
    director->setStepHooks(nullptr, nullptr);
    if (options.autoplay) {
      status = run != nullptr ? run->report(played) : Failure;
    }
    if (player != nullptr) {
      status = replayVerdict(*player, layer);
    } else if (replay) {
      status = Failure;
    } else if (recorder != nullptr && !recorder->isFinished()) {
      recorder->finish(status);
    }
  }
  if (recorder != nullptr) {
    std::string written = ozz::ReplayRecorder::save(recorder->getFile(), replays);
    if (!written.empty()) {
      std::fprintf(stderr, "ozzard: the replay of this level is %s\n", written.c_str());
    }
  }
  director->getScheduler()->unscheduleAllForTarget(hostPump.get());
  ozz::LevelDataManager::destroyInstance();
  director->shutdown();
  eng::AutoreleasePool::getInstance()->clear();
  return status;
}
