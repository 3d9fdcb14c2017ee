/*
 * Drives the audio engine through its public calls and looks at the silent backend underneath to
 * see what arrived there. The fixture builds a temporary asset folder, then resets the FileUtils
 * and AudioEngine singletons so that no path, volume or playing sound carries over between tests.
 * Relative names go in at the engine and full paths come out at the backend, which is why the
 * tests compare against full().
 */
#include "audio/AudioEngine.h"

#include "audio/SilentAudioBackend.h"
#include "base/Log.h"
#include "platform/FileUtils.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace eng {
namespace {

namespace fs = std::filesystem;

class AudioEngineTest : public testing::Test {
protected:
  void SetUp() override {
    _dir = eng::test::makeTemporaryFolder("engine-audio");
    ASSERT_FALSE(_dir.empty());
    fs::create_directories(_dir / "sounds");
    for (const char* name : {"sounds/bg.ogg", "sounds/hit.wav", "sounds/bomb.wav"}) {
      // One byte is enough, since the tests need the files to exist and the silent backend is
      // asked for no real sound.
      std::ofstream(_dir / name) << "x";
    }
    FileUtils::destroyInstance();
    FileUtils::getInstance()->setAssetRoot(_dir.string());
    AudioEngine::destroyInstance();
    Log::setSink([this](const std::string& line) { _log.push_back(line); });
  }
  void TearDown() override {
    // The sink captures this fixture, so it is removed before the singletons go and before _log is
    // destroyed.
    Log::setSink({});
    AudioEngine::destroyInstance();
    FileUtils::destroyInstance();
    fs::remove_all(_dir);
  }
  static AudioEngine* audio() { return AudioEngine::getInstance(); }
  static SilentAudioBackend* backend() {
    // Unchecked downcast: valid only while the engine holds a SilentAudioBackend, so a test that
    // installs another kind must not call this. The pointer is fetched anew each time because
    // setBackend replaces the object.
    return static_cast<SilentAudioBackend*>(audio()->getBackend());
  }
  std::string full(const char* name) const { return (_dir / name).string(); }

  fs::path _dir;
  std::vector<std::string> _log;
};

TEST_F(AudioEngineTest, MusicPlaysPausesResumesAndStops) {
  EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
  audio()->playBackgroundMusic("sounds/bg.ogg", true);
  EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
  EXPECT_EQ(backend()->getMusicPath(), full("sounds/bg.ogg"));
  EXPECT_TRUE(backend()->isMusicLooping());

  audio()->pauseBackgroundMusic();
  EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
  EXPECT_TRUE(backend()->isMusicPaused());
  audio()->resumeBackgroundMusic();
  EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
  audio()->stopBackgroundMusic();
  EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
  // Resuming after a stop must not restart the track; only a paused one comes back.
  audio()->resumeBackgroundMusic();
  EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, EffectsAreTrackedById) {
  int hit = audio()->playEffect("sounds/hit.wav");
  int bomb = audio()->playEffect("sounds/bomb.wav", true);
  ASSERT_GT(hit, 0);
  ASSERT_GT(bomb, 0);
  EXPECT_NE(hit, bomb);
  ASSERT_EQ(backend()->getEffects().size(), 2u);
  EXPECT_TRUE(backend()->getEffects().at(bomb).loop);

  audio()->pauseAllEffects();
  EXPECT_TRUE(backend()->getEffects().at(hit).paused);
  EXPECT_TRUE(backend()->getEffects().at(bomb).paused);
  audio()->resumeAllEffects();
  EXPECT_FALSE(backend()->getEffects().at(hit).paused);

  audio()->stopEffect(hit);
  // A stopped effect leaves the backend's map altogether, so at(hit) would throw from here on.
  EXPECT_EQ(backend()->getEffects().count(hit), 0u);
  EXPECT_EQ(backend()->getEffects().count(bomb), 1u);
  audio()->stopAllEffects();
  EXPECT_TRUE(backend()->getEffects().empty());
}

TEST_F(AudioEngineTest, MissingSoundsPlayNothingAndSayWhy) {
  EXPECT_EQ(audio()->playEffect("sounds/none.wav"), -1);
  audio()->playBackgroundMusic("sounds/none.ogg");
  EXPECT_EQ(audio()->playEffect("../outside.wav"), -1);
  EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
  EXPECT_EQ(backend()->getEffectPlayCount(), 0);
  EXPECT_EQ(backend()->getMusicPlayCount(), 0);
  // Three refused plays account for four lines, so lines do not match calls one to one.
  EXPECT_EQ(_log.size(), 4u);
  // The -1 of a failed play may be handed straight back to stopEffect, so callers need not check
  // it first.
  audio()->stopEffect(-1);
}

TEST_F(AudioEngineTest, VolumesAreClampedAndCarriedToANewBackend) {
  struct Case {
    float in;
    float out;
  } cases[] = {{0.5f, 0.5f}, {-1.0f, 0.0f}, {3.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}};
  // Values outside 0 to 1 are pulled to the nearer end: -1 becomes 0 and 3 becomes 1, while 0.5
  // passes unchanged. Both the engine's own getter and the backend must show the result.
  for (const auto& c : cases) {
    audio()->setBackgroundMusicVolume(c.in);
    audio()->setEffectsVolume(c.in);
    EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), c.out) << c.in;
    EXPECT_FLOAT_EQ(backend()->getMusicVolume(), c.out) << c.in;
    EXPECT_FLOAT_EQ(backend()->getEffectsVolume(), c.out) << c.in;
  }
  audio()->setBackgroundMusicVolume(0.3f);
  audio()->setEffectsVolume(0.7f);
  int id = audio()->playEffect("sounds/hit.wav");
  // An effect started without a volume of its own takes the current effects volume.
  EXPECT_FLOAT_EQ(backend()->getEffects().at(id).volume, 0.7f);

  // The volumes belong to the engine and are passed on to the replacement, but sounds playing on
  // the old backend are not.
  audio()->setBackend(std::make_unique<SilentAudioBackend>());
  EXPECT_FLOAT_EQ(backend()->getMusicVolume(), 0.3f);
  EXPECT_FLOAT_EQ(backend()->getEffectsVolume(), 0.7f);
  EXPECT_TRUE(backend()->getEffects().empty());
}

TEST_F(AudioEngineTest, PreloadAndUnload) {
  audio()->preloadEffect("sounds/hit.wav");
  audio()->preloadBackgroundMusic("sounds/bg.ogg");
  EXPECT_EQ(backend()->getPreloadedEffects().count(full("sounds/hit.wav")), 1u);
  EXPECT_EQ(backend()->getPreloadedMusic().count(full("sounds/bg.ogg")), 1u);
  int id = audio()->playEffect("sounds/hit.wav", true);
  audio()->unloadEffect("sounds/hit.wav");
  EXPECT_TRUE(backend()->getPreloadedEffects().empty());
  // Unloading also ends the plays of that file; the effect loops, so it had no end of its own to
  // reach.
  EXPECT_EQ(backend()->getEffects().count(id), 0u);
}

} // namespace
} // namespace eng
