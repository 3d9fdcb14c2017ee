#include "ExitStatus.h"
#include "LevelRun.h"
#include "PrivateWritableDirectory.h"
#include "RunOptions.h"
#include "WholeGameRun.h"

#include "2d/Director.h"
#include "base/Log.h"
#include "base/ScreenMetrics.h"
#include "core/GameDesign.h"
#include "platform/FileUtils.h"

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

bool openDevice(const RunOptions& options) {
  eng::Director* director = eng::Director::getInstance();
  bool device = options.headless ? director->initHeadless(options.width, options.height)
                                 : director->initWindow("Ozzard", options.width, options.height,
                                                        options.renderer);
  if (!device) {
    std::fprintf(stderr, "ozzard: no display could be opened\n");
    return false;
  }
  // Nobody looks at a headless frame: only a snapshot is drawn.
  director->setDrawsFrames(!options.headless);
  return true;
}

} // namespace

int main(int argc, char** argv) {
  if (asksForVersion(argc, argv)) {
    std::printf("ozzard 0.1\n");
    return 0;
  }
  std::optional<RunOptions> parsed = RunOptions::parse(argc, argv);
  if (!parsed) {
    RunOptions::printUsage();
    return Failure;
  }
  const RunOptions& options = *parsed;
  if (options.headless) {
    prepareHeadless(options);
  }
  // A headless or scripted run is a bot's or a script's: it plays on a record of
  // its own and never touches the player's progress.
  bool ownRecord = options.headless || !options.script.empty();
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
    return WholeGameRun::play(options);
  }
  return LevelRun::play(options);
}
