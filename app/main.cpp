#include "ExitStatus.h"
#include "LevelRun.h"
#include "PrivateWritableDirectory.h"
#include "RunOptions.h"
#include "WholeGameRun.h"

#include "2d/Director.h"
#include "base/AppEnvironment.h"
#include "base/Log.h"
#include "base/ScreenMetrics.h"
#include "core/GameDesign.h"
#include "core/GameIdentity.h"
#include "core/GameVersion.h"
#include "platform/FileUtils.h"
#include "scenes/LoadingScene.h"
#include "scenes/level/ReplayFile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace {

bool asksForVersion(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      return true;
    }
  }
  return false;
}

// Headless, only the result is printed and no device is opened: the drivers are
// SDL's dummy ones, drawing is in software.
void prepareHeadless(const RunOptions& options) {
  if (!options.verbose) {
    // The game's running commentary is dropped.
    eng::Log::setSink([](const std::string&) {});
  }
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  // No window to close: an interrupt or a timeout must end the run at once.
  setenv("SDL_NO_SIGNAL_HANDLERS", "1", 0);
}

// Where levels' replays are kept: in the player's writable folder even for a run
// that plays on a private record, so that a bot's run can be replayed later.
std::string replayFolder() {
  if (const char* own = std::getenv("OZZARD_REPLAY_DIR"); own != nullptr && *own != '\0') {
    return own;
  }
  return eng::FileUtils::getDefaultWritablePath() + "/replays";
}

bool openDevice(const RunOptions& options) {
  eng::Director* director = eng::Director::getInstance();
  bool device = options.headless
                    ? director->initHeadless(options.width, options.height)
                    : director->initWindow(ozz::GameIdentity.name, options.width, options.height,
                                           options.renderer, options.sizeGiven);
  if (!device) {
    std::fprintf(stderr, "ozzard: no display could be opened\n");
    return false;
  }
  // Nobody looks at a headless frame: only a snapshot is drawn.
  director->setDrawsFrames(!options.headless);
  ozz::LoadingScene::setWaitsForPictures(!options.headless);
  return true;
}

} // namespace

int main(int argc, char** argv) {
  eng::AppEnvironment::setIdentity(ozz::GameIdentity);
  if (asksForVersion(argc, argv)) {
    std::printf("ozzard %s\n", ozz::GameVersion);
    return 0;
  }
  std::optional<RunOptions> parsed = RunOptions::parse(argc, argv);
  if (!parsed) {
    RunOptions::printUsage();
    return Failure;
  }
  RunOptions options = *parsed;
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
  if (options.headless) {
    prepareHeadless(options);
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
  if (!openDevice(options)) {
    return Failure;
  }
  if (options.level == 0) {
    options.applySeed();
    return WholeGameRun::play(options, replays);
  }
  return LevelRun::play(options, replay, replays);
}
