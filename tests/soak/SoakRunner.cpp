// Plays a list of levels back to back in one process, each through the real
// level screen with the screen bot, headless and without drawing, each from the
// run seed it was given. After every level the screen is let go and the
// process's live objects and resident memory are measured: a level that leaks
// shows as growth over the first one.
//
// usage: ozzard_soak [--replays DIR] [--model] SEED LEVEL...   (a LEVEL is a7 for
// arcade 7, c3 for classic 3)
// Prints one line a level: "<level> seed <S> <result> live <objects> rss <kB>",
// the result being "won gold g/t", "lost gold g/t", "unfinished" or "unplayable".
// A level not won also gets a line "<level> seed <S> left <what was short>"; with
// --replays its replay is kept in DIR/<level>-seed<S>/ and named on a line
// "<level> seed <S> replay <path>", so that the loss can be played again and
// looked at (ozzard --replay FILE --window); with --model the model bot plays it
// too, from the same seed, on a line "<level> seed <S> model won gold g/t": a
// level the model bot wins and the screen bot loses points at the screens (or the
// screen bot), one both lose at the level.

#include "ScreenLevelRun.h"

#include "base/AppEnvironment.h"
#include "base/Log.h"
#include "base/Ref.h"
#include "core/GameIdentity.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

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

} // namespace

int main(int argc, char** argv) {
  eng::AppEnvironment::setIdentity(ozz::GameIdentity);
  int first = 1;
  std::string replays;
  bool model = false;
  for (; first < argc && argv[first][0] == '-'; ++first) {
    std::string option = argv[first];
    if (option == "--replays" && first + 1 < argc) {
      replays = argv[++first];
    } else if (option == "--model") {
      model = true;
    } else {
      break;
    }
  }
  if (argc < first + 2) {
    std::fprintf(stderr, "usage: ozzard_soak [--replays DIR] [--model] SEED LEVEL...\n");
    return 2;
  }
  if (std::getenv("OZZARD_SOAK_LOG") == nullptr) {
    eng::Log::setSink([](const std::string&) {});
  }
  auto seed = static_cast<std::uint32_t>(std::strtoul(argv[first], nullptr, 10));
  if (!ozz::ScreenLevelRun::setUp()) {
    return 2;
  }
  for (int i = first + 1; i < argc; ++i) {
    std::string name = argv[i];
    bool arcade = name[0] == 'a';
    int level = std::atoi(name.c_str() + 1);
    std::string folder =
        replays.empty() ? "" : replays + "/" + name + "-seed" + std::to_string(seed);
    ozz::ScreenLevelRun::Played played = ozz::ScreenLevelRun::play(arcade, level, seed, folder);
    if (!played.left.empty()) {
      std::printf("%s seed %u left %s\n", name.c_str(), seed, played.left.c_str());
    }
    if (!played.replay.empty()) {
      std::printf("%s seed %u replay %s\n", name.c_str(), seed, played.replay.c_str());
    }
    // Measured before the model bot plays, which leaves nothing of its own.
    long live = eng::Ref::getLiveCount();
    long rss = residentKilobytes();
    if (model && !played.left.empty()) {
      ozz::test::ModelLevelBot::Outcome outcome =
          ozz::ScreenLevelRun::playModel(arcade, level, seed);
      std::printf("%s seed %u model %s gold %d/%d%s\n", name.c_str(), seed,
                  outcome.passed ? "won" : "lost", outcome.gold, outcome.needed,
                  outcome.unmet.c_str());
    }
    std::printf("%s seed %u %s live %ld rss %ld\n", name.c_str(), seed, played.result.c_str(), live,
                rss);
    std::fflush(stdout);
  }
  ozz::ScreenLevelRun::tearDown();
  return 0;
}
