#include "ExpectedErrorLines.h"
#include "base/AutoreleasePool.h"
#include "base/Random.h"
#include "base/ScreenMetrics.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// Every test process runs headless, with a fixed seed and a writable directory of
// its own, so that no test depends on a window, a sound card or another test's files;
// an error line that a test does not expect fails it.
int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  std::string ownDir;
  if (std::getenv("OZZARD_WRITABLE_DIR") == nullptr) {
    ownDir = eng::test::makeTemporaryFolder("ozzard-test");
    if (!ownDir.empty()) {
      setenv("OZZARD_WRITABLE_DIR", ownDir.c_str(), 1);
    }
  }
  eng::Random::seed(12345);
  // The tests' scenes are laid out on 1280 x 768 at any aspect.
  eng::ScreenMetrics::setDesign({1280.0f, 768.0f, 0.0f, 0.0f});
  testing::InitGoogleTest(&argc, argv);
  enginetest::ExpectedErrorLines::watchTheLog();
  int result = RUN_ALL_TESTS();
  eng::AutoreleasePool::getInstance()->clear();
  if (!ownDir.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(ownDir, ignored);
  }
  return result;
}
