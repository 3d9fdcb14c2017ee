#include "ExpectedErrorLines.h"
#include "base/AppEnvironment.h"
#include "base/AutoreleasePool.h"
#include "base/Random.h"
#include "base/ScreenMetrics.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr std::uint32_t ProcessSeed = 12345;

// Each test starts from the seed a process of its own would give it, and what it
// left in the frame pool goes when it ends, so that a whole binary run in one
// process (or shuffled) draws and counts what ctest's one process per test does.
class FreshProcessPerTest : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { eng::Random::seed(ProcessSeed); }
  void OnTestEnd(const testing::TestInfo&) override {
    eng::AutoreleasePool::getInstance()->clear();
  }
};

} // namespace

// Every test process runs headless, with a fixed seed and a writable directory of
// its own, so that no test depends on a window, a sound card or another test's files;
// an error line that a test does not expect fails it. The engine's own tests run as
// a neutral program; a game's test binary gives its identity before main.
int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  if (!eng::AppEnvironment::isIdentityGiven()) {
    eng::AppEnvironment::setIdentity({"Engine tests", "ENGINE_TEST_", "engine-tests"});
  }
  std::string ownDir;
  if (!eng::AppEnvironment::hasVariable("WRITABLE_DIR")) {
    ownDir = eng::test::makeTemporaryFolder("engine-test");
    if (!ownDir.empty()) {
      setenv(eng::AppEnvironment::variableName("WRITABLE_DIR").c_str(), ownDir.c_str(), 1);
    }
  }
  eng::Random::seed(ProcessSeed);
  // The tests' scenes are laid out on 1280 x 768 at any aspect.
  eng::ScreenMetrics::setDesign({1280.0f, 768.0f, 0.0f, 0.0f});
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new FreshProcessPerTest);
  enginetest::ExpectedErrorLines::watchTheLog();
  int result = RUN_ALL_TESTS();
  eng::AutoreleasePool::getInstance()->clear();
  if (!ownDir.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(ownDir, ignored);
  }
  return result;
}
