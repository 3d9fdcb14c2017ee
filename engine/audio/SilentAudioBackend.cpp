/*
 * Records audio requests as plain state instead of making sound. An empty music path stands for no
 * music, and the pause flag matters only beside a path. Running effects are entries in a map by
 * id, and stay until they are stopped or their path is unloaded.
 */
#include "audio/SilentAudioBackend.h"

#include <iterator>

namespace eng {

void SilentAudioBackend::preloadMusic(const std::string& path) {
  _preloadedMusic.insert(path);
}

bool SilentAudioBackend::playMusic(const std::string& path, bool loop) {
  _musicPath = path;
  _musicLoop = loop;
  // A new track starts unpaused even if the previous one was paused.
  _musicPaused = false;
  ++_musicPlayCount;
  return true;
}

void SilentAudioBackend::stopMusic() {
  _musicPath.clear();
  _musicPaused = false;
}

void SilentAudioBackend::pauseMusic() {
  // Without music there is nothing to pause, so the flag stays false.
  if (!_musicPath.empty()) {
    _musicPaused = true;
  }
}

void SilentAudioBackend::resumeMusic() {
  _musicPaused = false;
}

bool SilentAudioBackend::isMusicPlaying() const {
  return !_musicPath.empty() && !_musicPaused;
}

void SilentAudioBackend::unloadEffect(const std::string& path) {
  _preloadedEffects.erase(path);
  for (auto it = _effects.begin(); it != _effects.end();) {
    // erase returns the following entry, so the loop never advances from a removed one.
    it = it->second.path == path ? _effects.erase(it) : std::next(it);
  }
}

int SilentAudioBackend::playEffect(const std::string& path, bool loop, float volume) {
  int id = _nextEffectId++;
  _effects[id] = Effect{path, loop, volume, false};
  ++_effectPlayCount;
  return id;
}

void SilentAudioBackend::pauseEffect(int id) {
  // An id that has been stopped or was never given out is ignored.
  auto it = _effects.find(id);
  if (it != _effects.end()) {
    it->second.paused = true;
  }
}

void SilentAudioBackend::resumeEffect(int id) {
  auto it = _effects.find(id);
  if (it != _effects.end()) {
    it->second.paused = false;
  }
}

void SilentAudioBackend::pauseAllEffects() {
  for (auto& entry : _effects) {
    entry.second.paused = true;
  }
}

void SilentAudioBackend::resumeAllEffects() {
  for (auto& entry : _effects) {
    entry.second.paused = false;
  }
}

} // namespace eng
