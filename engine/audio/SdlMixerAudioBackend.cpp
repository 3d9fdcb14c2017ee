/*
 * Plays sound through SDL_mixer, loading music and effects on first use and caching them by path.
 * create() opens the device and must succeed before any other call reaches the mixer; the
 * destructor undoes it in reverse. Effects run on mixer channels, and _channels, indexed by
 * channel number, records which effect id last took each one. Calls that name an id first go
 * through channelOf, so an id whose channel has been taken over does nothing.
 */
#include "audio/SdlMixerAudioBackend.h"

#include "audio/SilentAudioBackend.h"
#include "base/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr int kInitialChannels = 32;
// Channels grow by doubling from the initial count, 32 to 64, 128 and 256, and no further.
constexpr int kMaxChannels = 256;

int mixerVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

std::unique_ptr<AudioBackend> SdlMixerAudioBackend::create() {
  // The constructor is private, which std::make_unique cannot reach, hence the plain new.
  std::unique_ptr<SdlMixerAudioBackend> backend(new SdlMixerAudioBackend());
  if (!backend->open()) {
    return std::make_unique<SilentAudioBackend>();
  }
  return backend;
}

bool SdlMixerAudioBackend::open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::warning("SdlMixerAudioBackend no audio device, playing silently: %s", SDL_GetError());
    return false;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::warning("SdlMixerAudioBackend no audio device, playing silently: %s", Mix_GetError());
    // _opened is still false here, so the destructor will not release the subsystem; it has to be
    // done on this path.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // Formats the mixer cannot decode fail per file when loaded, with their own log line.
  Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
  // Sized by the count the mixer reports, not the one requested, so that its channel numbers are
  // valid indexes.
  _channels.resize(static_cast<std::size_t>(Mix_AllocateChannels(kInitialChannels)));
  _opened = true;
  return true;
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
  if (!_opened) {
    return;
  }
  // Playback stops before the sounds are freed, and they are freed before the mixer closes, since
  // it must still be open to release them.
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  for (auto& [path, chunk] : _chunks) {
    Mix_FreeChunk(chunk);
  }
  for (auto& [path, music] : _music) {
    Mix_FreeMusic(music);
  }
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Music stays cached until the backend is destroyed. A failed load is not remembered, so the next
// request reads the file again.
Mix_Music* SdlMixerAudioBackend::musicFor(const std::string& path) {
  auto it = _music.find(path);
  if (it != _music.end()) {
    return it->second;
  }
  Mix_Music* music = Mix_LoadMUS(path.c_str());
  if (music == nullptr) {
    Log::warning("SdlMixerAudioBackend cannot load music %s: %s", path.c_str(), Mix_GetError());
    return nullptr;
  }
  _music[path] = music;
  return music;
}

void SdlMixerAudioBackend::preloadMusic(const std::string& path) {
  musicFor(path);
}

bool SdlMixerAudioBackend::playMusic(const std::string& path, bool loop) {
  Mix_Music* music = musicFor(path);
  if (music == nullptr) {
    // The new track was meant to replace the old one, so the old one stops even though nothing
    // follows it.
    Mix_HaltMusic();
    return false;
  }
  if (Mix_PlayMusic(music, loop ? -1 : 0) != 0) {
    Log::warning("SdlMixerAudioBackend cannot play music %s: %s", path.c_str(), Mix_GetError());
    return false;
  }
  return true;
}

void SdlMixerAudioBackend::stopMusic() {
  Mix_HaltMusic();
}

void SdlMixerAudioBackend::pauseMusic() {
  Mix_PauseMusic();
}

void SdlMixerAudioBackend::resumeMusic() {
  Mix_ResumeMusic();
}

bool SdlMixerAudioBackend::isMusicPlaying() const {
  // A paused track still counts as playing for the mixer, so both tests are needed.
  return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

void SdlMixerAudioBackend::setMusicVolume(float volume) {
  Mix_VolumeMusic(mixerVolume(volume));
}

// Returns the cached chunk, or loads and caches it. A path that failed before gives nullptr at
// once, without touching the disk or logging again.
Mix_Chunk* SdlMixerAudioBackend::chunkFor(const std::string& path) {
  auto it = _chunks.find(path);
  if (it != _chunks.end()) {
    return it->second;
  }
  if (_unreadableEffects.count(path) != 0) {
    return nullptr;
  }
  // The file is closed here whatever the mixer makes of it: on a file it cannot
  // read, the mixer's own loader leaves its handle open.
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  // The 0 tells the mixer not to close the file itself, which leaves the single close below. A
  // file that did not open ends in the same failure branch as one that did not decode.
  Mix_Chunk* chunk = file != nullptr ? Mix_LoadWAV_RW(file, 0) : nullptr;
  if (file != nullptr) {
    SDL_RWclose(file);
  }
  if (chunk == nullptr) {
    Log::warning("SdlMixerAudioBackend cannot load effect %s: %s", path.c_str(), Mix_GetError());
    _unreadableEffects.insert(path);
    return nullptr;
  }
  _chunks[path] = chunk;
  return chunk;
}

void SdlMixerAudioBackend::preloadEffect(const std::string& path) {
  chunkFor(path);
}

void SdlMixerAudioBackend::unloadEffect(const std::string& path) {
  // Comes before the cache look-up because a path that failed to load has no chunk, and the early
  // return would otherwise keep it marked.
  _unreadableEffects.erase(path);
  auto it = _chunks.find(path);
  if (it == _chunks.end()) {
    return;
  }
  // A chunk must not be freed while a channel still mixes it.
  for (int channel = 0; channel < static_cast<int>(_channels.size()); ++channel) {
    // The loop goes on after a match, as several channels may be playing the same chunk.
    if (Mix_GetChunk(channel) == it->second) {
      Mix_HaltChannel(channel);
    }
  }
  Mix_FreeChunk(it->second);
  _chunks.erase(it);
}

int SdlMixerAudioBackend::playEffect(const std::string& path, bool loop, float volume) {
  Mix_Chunk* chunk = chunkFor(path);
  if (chunk == nullptr) {
    return -1;
  }
  // Channel -1 asks for the first free one, and the call fails when all are busy. The pool is then
  // doubled and the play tried once more; at the maximum the effect is given up with -1.
  int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0 && static_cast<int>(_channels.size()) < kMaxChannels) {
    int count = Mix_AllocateChannels(static_cast<int>(_channels.size()) * 2);
    _channels.resize(static_cast<std::size_t>(count));
    channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  }
  if (channel < 0) {
    Log::warning("SdlMixerAudioBackend cannot play effect %s: %s", path.c_str(), Mix_GetError());
    return -1;
  }
  int id = _nextId++;
  // Overwriting the slot is what ends the previous id's hold on the channel. If id 7 finished on
  // channel 2 and id 8 starts there, stopEffect(7) finds no channel and leaves id 8 playing. The
  // slot must be filled before applyChannelVolume, which reads it.
  _channels[static_cast<std::size_t>(channel)] = ChannelUse{id, std::clamp(volume, 0.0f, 1.0f)};
  applyChannelVolume(channel);
  return id;
}

int SdlMixerAudioBackend::channelOf(int id) const {
  // Unused slots hold id 0, so without this test an id of 0 would match a channel that has played
  // nothing.
  if (id <= 0) {
    return -1;
  }
  for (std::size_t channel = 0; channel < _channels.size(); ++channel) {
    if (_channels[channel].id == id) {
      return static_cast<int>(channel);
    }
  }
  return -1;
}

void SdlMixerAudioBackend::applyChannelVolume(int channel) {
  Mix_Volume(channel,
             mixerVolume(_channels[static_cast<std::size_t>(channel)].volume * _effectsVolume));
}

void SdlMixerAudioBackend::stopEffect(int id) {
  int channel = channelOf(id);
  if (channel >= 0) {
    Mix_HaltChannel(channel);
  }
}

void SdlMixerAudioBackend::pauseEffect(int id) {
  int channel = channelOf(id);
  if (channel >= 0) {
    Mix_Pause(channel);
  }
}

void SdlMixerAudioBackend::resumeEffect(int id) {
  int channel = channelOf(id);
  if (channel >= 0) {
    Mix_Resume(channel);
  }
}

void SdlMixerAudioBackend::stopAllEffects() {
  // For the mixer, channel -1 means all channels; pausing and resuming everything work the same
  // way.
  Mix_HaltChannel(-1);
}

void SdlMixerAudioBackend::pauseAllEffects() {
  Mix_Pause(-1);
}

void SdlMixerAudioBackend::resumeAllEffects() {
  Mix_Resume(-1);
}

void SdlMixerAudioBackend::setEffectsVolume(float volume) {
  _effectsVolume = std::clamp(volume, 0.0f, 1.0f);
  // Setting all channels again makes the change heard in effects that are already playing.
  for (int channel = 0; channel < static_cast<int>(_channels.size()); ++channel) {
    applyChannelVolume(channel);
  }
}

bool SdlMixerAudioBackend::isEffectPlaying(int id) const {
  int channel = channelOf(id);
  // A finished effect keeps its slot until another takes it, so owning a channel does not prove
  // that it still plays.
  return channel >= 0 && Mix_Playing(channel) != 0;
}

bool SdlMixerAudioBackend::isEffectPaused(int id) const {
  int channel = channelOf(id);
  // The mixer can report a channel as paused even after it was halted, so it must also be playing.
  return channel >= 0 && Mix_Playing(channel) != 0 && Mix_Paused(channel) != 0;
}

} // namespace eng
