/*
 * Runs the real SDL_mixer backend against SDL's dummy driver, with sound files the tests write
 * themselves. The fixture creates a five second tone and a backend, and captures the log, so that
 * tests can ask about effects by id while they still play. Some tests look past the backend, at
 * mixer channel volumes or at the process's open files, to catch what its own queries would not
 * show. The last test stands outside the fixture because it needs opening the device to fail.
 */
#include "audio/SdlMixerAudioBackend.h"
#include "audio/SilentAudioBackend.h"
#include "base/AppEnvironment.h"
#include "base/Log.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// A mono 16-bit tone, long enough to still play while a test looks at it.
void writeWav(const std::string& path, float seconds) {
  const std::uint32_t rate = 22050;
  // Five seconds give 22050 x 5 = 110250 samples and, at two bytes each, 220500 data bytes.
  const auto samples = static_cast<std::uint32_t>(rate * seconds);
  const std::uint32_t dataBytes = samples * 2;
  std::ofstream out(path, std::ios::binary);
  // Writes the bytes in the machine's own order. WAV fields are little-endian, so the header is
  // right on a little-endian host.
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: a 44 byte header less 8 is 36, plus the data.
  u32(36 + dataBytes);
  out.write("WAVEfmt ", 8);
  // The format block has 16 bytes: PCM, one channel, the sample rate, bytes per second, bytes per
  // sample frame and bits per sample. The fields must keep this order.
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(dataBytes);
  for (std::uint32_t i = 0; i < samples; ++i) {
    // Goes through the signed type first because converting a negative floating value straight to
    // an unsigned one is undefined. The amplitude of 8000 stays well inside 16 bits.
    u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 0.05))));
  }
}

class SdlMixerAudioBackendTest : public ::testing::Test {
protected:
  void SetUp() override {
    dir = std::filesystem::path(eng::AppEnvironment::variable("WRITABLE_DIR")) / "mixer";
    std::filesystem::create_directories(dir);
    tone = (dir / "tone.wav").string();
    writeWav(tone, 5.0f);
    eng::Log::setSink([this](const std::string& line) { lines.push_back(line); });
    owned = eng::SdlMixerAudioBackend::create();
    // create may also return the silent fallback, in which case the cast gives null and the
    // assertion stops the test. owned keeps the object alive; backend is only a view of it.
    backend = dynamic_cast<eng::SdlMixerAudioBackend*>(owned.get());
    ASSERT_NE(backend, nullptr) << "the dummy driver opens like a real device";
  }
  void TearDown() override {
    // The backend goes first, while the sink and the lines it fills are still there for anything
    // it logs on closing.
    owned.reset();
    eng::Log::setSink(nullptr);
  }

  std::filesystem::path dir;
  std::string tone;
  std::vector<std::string> lines;
  std::unique_ptr<eng::AudioBackend> owned;
  eng::SdlMixerAudioBackend* backend = nullptr;
};

TEST_F(SdlMixerAudioBackendTest, EffectsGetTheirOwnIdsAndStopByIdOnly) {
  int first = backend->playEffect(tone, false, 1.0f);
  int second = backend->playEffect(tone, true, 0.5f);
  ASSERT_GT(first, 0);
  ASSERT_GT(second, 0);
  EXPECT_NE(first, second);
  EXPECT_TRUE(backend->isEffectCached(tone));
  EXPECT_TRUE(backend->isEffectPlaying(first));
  backend->stopEffect(first);
  EXPECT_FALSE(backend->isEffectPlaying(first));
  EXPECT_TRUE(backend->isEffectPlaying(second));
  // Stale and unknown ids do nothing.
  backend->stopEffect(first);
  backend->stopEffect(9999);
  EXPECT_TRUE(backend->isEffectPlaying(second));
  EXPECT_TRUE(lines.empty());
}

TEST_F(SdlMixerAudioBackendTest, PauseAndResumeOneOrAll) {
  int a = backend->playEffect(tone, true, 1.0f);
  int b = backend->playEffect(tone, true, 1.0f);
  backend->pauseEffect(a);
  EXPECT_TRUE(backend->isEffectPaused(a));
  EXPECT_FALSE(backend->isEffectPaused(b));
  backend->resumeEffect(a);
  EXPECT_FALSE(backend->isEffectPaused(a));
  backend->pauseAllEffects();
  EXPECT_TRUE(backend->isEffectPaused(a));
  EXPECT_TRUE(backend->isEffectPaused(b));
  backend->resumeAllEffects();
  EXPECT_FALSE(backend->isEffectPaused(b));
  backend->setEffectsVolume(0.25f);
  backend->stopAllEffects();
  EXPECT_FALSE(backend->isEffectPlaying(a));
  EXPECT_FALSE(backend->isEffectPlaying(b));
}

TEST_F(SdlMixerAudioBackendTest, EffectVolumeTimesTheEffectsVolumeReachesTheChannel) {
  // The mixer gives each play the first free channel: 0, then 1.
  ASSERT_TRUE(backend->isEffectPlaying(backend->playEffect(tone, true, 0.5f)));
  ASSERT_TRUE(backend->isEffectPlaying(backend->playEffect(tone, true, 1.0f)));
  // Passing -1 reads a channel's volume without changing it. The mixer's full volume is 128, so
  // 0.5 x 1.0 x 128 = 64 here, and 0.5 x 0.5 x 128 = 32 once the effects volume is halved.
  EXPECT_EQ(Mix_Volume(0, -1), 64);
  EXPECT_EQ(Mix_Volume(1, -1), 128);
  backend->setEffectsVolume(0.5f);
  EXPECT_EQ(Mix_Volume(0, -1), 32);
  EXPECT_EQ(Mix_Volume(1, -1), 64);
}

TEST_F(SdlMixerAudioBackendTest, UnloadStopsWhatPlaysAndANewPlayLoadsAgain) {
  backend->preloadEffect(tone);
  EXPECT_TRUE(backend->isEffectCached(tone));
  int id = backend->playEffect(tone, true, 1.0f);
  backend->unloadEffect(tone);
  EXPECT_FALSE(backend->isEffectCached(tone));
  EXPECT_FALSE(backend->isEffectPlaying(id));
  EXPECT_GT(backend->playEffect(tone, false, 1.0f), 0);
  EXPECT_TRUE(backend->isEffectCached(tone));
}

TEST_F(SdlMixerAudioBackendTest, ManyEffectsAtOnceGrowTheChannels) {
  std::vector<int> ids;
  // Forty is far above the eight channels SDL_mixer uses by default. All are checked after the
  // last one starts, so a play that took over an earlier one's channel would show.
  for (int i = 0; i < 40; ++i) {
    ids.push_back(backend->playEffect(tone, true, 1.0f));
  }
  for (int id : ids) {
    EXPECT_TRUE(backend->isEffectPlaying(id)) << id;
  }
}

TEST_F(SdlMixerAudioBackendTest, MusicPlaysPausesResumesAndStops) {
  ASSERT_TRUE(backend->playMusic(tone, true));
  EXPECT_TRUE(backend->isMusicPlaying());
  backend->setMusicVolume(0.5f);
  backend->pauseMusic();
  EXPECT_FALSE(backend->isMusicPlaying());
  backend->resumeMusic();
  EXPECT_TRUE(backend->isMusicPlaying());
  backend->stopMusic();
  EXPECT_FALSE(backend->isMusicPlaying());
}

TEST_F(SdlMixerAudioBackendTest, UnreadableFilesLogOnceAndPlayNothing) {
  std::string garbage = (dir / "garbage.wav").string();
  std::ofstream(garbage) << "not a sound";
  std::string missing = (dir / "missing.ogg").string();
  EXPECT_EQ(backend->playEffect(missing, false, 1.0f), -1);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("SdlMixerAudioBackend cannot load effect " + missing, 0), 0u);
  EXPECT_EQ(backend->playEffect(garbage, false, 1.0f), -1);
  EXPECT_FALSE(backend->playMusic(garbage, true));
  EXPECT_FALSE(backend->isMusicPlaying());
  // One line for the missing file, one for the garbage as an effect and one for the garbage as
  // music.
  EXPECT_EQ(lines.size(), 3u);
}

// Counts the process's open files through Linux's /proc. Walking the folder opens a descriptor
// that is counted as well, but it is there in both readings and cancels out when two counts are
// compared.
std::size_t openDescriptors() {
  auto entries = std::filesystem::directory_iterator("/proc/self/fd");
  return static_cast<std::size_t>(std::distance(begin(entries), end(entries)));
}

// Sound files cut short: none may leave its file open, and one played again and again
// is read and logged once, until it is unloaded (the file may have been mended).
TEST_F(SdlMixerAudioBackendTest, ADamagedEffectPlayedAgainAndAgainIsReadOnceAndLeavesNoFileOpen) {
  std::ifstream whole(tone, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
  // The last two cuts fall at chosen places in the tone's header: 11 bytes stop one short of the
  // end of "WAVE", and 40 bytes end just after "data", before its size.
  for (const std::string& cut :
       {std::string("RIFF"), std::string("OggS`U "), bytes.substr(0, 11), bytes.substr(0, 40)}) {
    SCOPED_TRACE(cut.size());
    std::string path = (dir / "cut.wav").string();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << cut;
    lines.clear();
    std::size_t before = openDescriptors();
    for (int play = 0; play < 20; ++play) {
      EXPECT_EQ(backend->playEffect(path, false, 1.0f), -1);
    }
    EXPECT_EQ(openDescriptors(), before);
    EXPECT_EQ(lines.size(), 1u);
    // Forgets the failure kept for this path. The next cut reuses the same name and would
    // otherwise never be read, leaving its log empty.
    backend->unloadEffect(path);
  }
  std::filesystem::copy_file(tone, (dir / "cut.wav"),
                             std::filesystem::copy_options::overwrite_existing);
  // The same path, now holding the whole tone, has to play: the earlier failures must not stick to
  // the name after an unload.
  EXPECT_GT(backend->playEffect((dir / "cut.wav").string(), false, 1.0f), 0);
}

TEST(SdlMixerAudioBackendFallback, NoDeviceGivesASilentBackendAndOneLine) {
  // Copied into a string because setenv may invalidate the pointer getenv returned.
  std::string saved = std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  std::vector<std::string> lines;
  eng::Log::setSink([&](const std::string& line) { lines.push_back(line); });
  auto backend = eng::SdlMixerAudioBackend::create();
  eng::Log::setSink(nullptr);
  // Restored before the checks, so that a failing assertion cannot leave the bad driver name
  // behind for later tests.
  setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  EXPECT_NE(dynamic_cast<eng::SilentAudioBackend*>(backend.get()), nullptr);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("SdlMixerAudioBackend no audio device, playing silently", 0), 0u);
}

} // namespace
