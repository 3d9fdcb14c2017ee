/*
 * Forwards music and effect requests to the installed backend after turning asset names into full
 * paths. A name that resolves to nothing stops here and does not reach the backend. The engine
 * keeps its own copy of both volumes, which lets them outlive a change of backend. Effect ids come
 * from the backend and are handed back to it unchanged.
 */
#include "audio/AudioEngine.h"

#include "audio/SilentAudioBackend.h"
#include "base/Log.h"
#include "platform/FileUtils.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// NaN is tested first because std::clamp would pass it through: its comparisons with the bounds
// are both false. Otherwise 1.5 gives 1 and -0.2 gives 0.
float clampVolume(float volume) {
  if (std::isnan(volume)) {
    return 0.0f;
  }
  return std::clamp(volume, 0.0f, 1.0f);
}

} // namespace

AudioEngine::AudioEngine() : _backend(std::make_unique<SilentAudioBackend>()) {}

// A new backend takes over the current volumes; what the old one played stops
// with it.
void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
  // The old backend is silenced while it still exists; the assignment below destroys it.
  if (_backend) {
    _backend->stopAllEffects();
    _backend->stopMusic();
  }
  // A null backend means silence. _backend is thus never null, and the other methods use it
  // without a check.
  _backend = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
  _backend->setMusicVolume(_musicVolume);
  _backend->setEffectsVolume(_effectsVolume);
}

std::string AudioEngine::resolve(const std::string& name) const {
  std::string path = FileUtils::getInstance()->fullPathForFilename(name);
  if (path.empty()) {
    Log::warning("AudioEngine sound not found: %s", name.c_str());
  }
  return path;
}

void AudioEngine::preloadBackgroundMusic(const std::string& name) {
  std::string path = resolve(name);
  if (!path.empty()) {
    _backend->preloadMusic(path);
  }
}

void AudioEngine::playBackgroundMusic(const std::string& name, bool loop) {
  std::string path = resolve(name);
  if (path.empty()) {
    return;
  }
  if (!_backend->playMusic(path, loop)) {
    Log::warning("AudioEngine cannot play music %s", name.c_str());
  }
}

void AudioEngine::stopBackgroundMusic() {
  _backend->stopMusic();
}

void AudioEngine::pauseBackgroundMusic() {
  _backend->pauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
  _backend->resumeMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() const {
  return _backend->isMusicPlaying();
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
  _musicVolume = clampVolume(volume);
  _backend->setMusicVolume(_musicVolume);
}

void AudioEngine::preloadEffect(const std::string& name) {
  std::string path = resolve(name);
  if (!path.empty()) {
    _backend->preloadEffect(path);
  }
}

void AudioEngine::unloadEffect(const std::string& name) {
  // Looks the path up directly instead of through resolve(), so unloading a file that cannot be
  // found logs nothing.
  std::string path = FileUtils::getInstance()->fullPathForFilename(name);
  if (!path.empty()) {
    _backend->unloadEffect(path);
  }
}

int AudioEngine::playEffect(const std::string& name, bool loop) {
  std::string path = resolve(name);
  // resolve() has already logged the missing file, so there is no second line here.
  if (path.empty()) {
    return -1;
  }
  int id = _backend->playEffect(path, loop, _effectsVolume);
  if (id < 0) {
    Log::warning("AudioEngine cannot play effect %s", name.c_str());
  }
  return id;
}

void AudioEngine::stopEffect(int id) {
  // Lets a caller pass back the -1 of a failed playEffect; pausing and resuming have the same
  // guard.
  if (id > 0) {
    _backend->stopEffect(id);
  }
}

void AudioEngine::pauseEffect(int id) {
  if (id > 0) {
    _backend->pauseEffect(id);
  }
}

void AudioEngine::resumeEffect(int id) {
  if (id > 0) {
    _backend->resumeEffect(id);
  }
}

void AudioEngine::stopAllEffects() {
  _backend->stopAllEffects();
}

void AudioEngine::pauseAllEffects() {
  _backend->pauseAllEffects();
}

void AudioEngine::resumeAllEffects() {
  _backend->resumeAllEffects();
}

void AudioEngine::setEffectsVolume(float volume) {
  _effectsVolume = clampVolume(volume);
  _backend->setEffectsVolume(_effectsVolume);
}

} // namespace eng
