/*
 * Declares an audio backend whose state can be read back through getters. The playback calls
 * change the fields and the getters expose them, so a test can drive AudioEngine and then compare.
 * Current state, such as the music path and running effects, shrinks on stop, while the play
 * counts only rise.
 */
#pragma once

#include "audio/AudioBackend.h"

#include <map>
#include <set>
#include <string>

namespace eng {

// A backend that plays nothing and remembers what it was asked, for headless runs
// and for tests that check what the game asked the sound system to do. Effects
// never finish on their own.
class SilentAudioBackend : public AudioBackend {
public:
  // One effect started and not yet stopped, with the arguments it was played with.
  struct Effect {
    std::string path;
    bool loop = false;
    // The volume given to playEffect; setEffectsVolume does not alter it.
    float volume = 1.0f;
    bool paused = false;
  };

  void preloadMusic(const std::string& path) override;
  bool playMusic(const std::string& path, bool loop) override;
  void stopMusic() override;
  void pauseMusic() override;
  void resumeMusic() override;
  bool isMusicPlaying() const override;
  void setMusicVolume(float volume) override { _musicVolume = volume; }

  void preloadEffect(const std::string& path) override { _preloadedEffects.insert(path); }
  void unloadEffect(const std::string& path) override;
  int playEffect(const std::string& path, bool loop, float volume) override;
  // Erasing an unknown id has no effect, so stopping twice is harmless.
  void stopEffect(int id) override { _effects.erase(id); }
  void pauseEffect(int id) override;
  void resumeEffect(int id) override;
  void stopAllEffects() override { _effects.clear(); }
  void pauseAllEffects() override;
  void resumeAllEffects() override;
  void setEffectsVolume(float volume) override { _effectsVolume = volume; }

  const std::string& getMusicPath() const { return _musicPath; }
  // Keeps the value of the last playMusic, even after the music stops.
  bool isMusicLooping() const { return _musicLoop; }
  bool isMusicPaused() const { return _musicPaused; }
  float getMusicVolume() const { return _musicVolume; }
  float getEffectsVolume() const { return _effectsVolume; }
  // A reference to the live map, so later calls show through it.
  const std::map<int, Effect>& getEffects() const { return _effects; }
  const std::set<std::string>& getPreloadedEffects() const { return _preloadedEffects; }
  const std::set<std::string>& getPreloadedMusic() const { return _preloadedMusic; }
  int getMusicPlayCount() const { return _musicPlayCount; }
  int getEffectPlayCount() const { return _effectPlayCount; }

private:
  std::string _musicPath;
  bool _musicLoop = false;
  bool _musicPaused = false;
  float _musicVolume = 1.0f;
  float _effectsVolume = 1.0f;
  std::map<int, Effect> _effects;
  std::set<std::string> _preloadedEffects;
  std::set<std::string> _preloadedMusic;
  // Starts at 1 because ids must be positive: AudioEngine ignores any id of 0 or below.
  int _nextEffectId = 1;
  int _musicPlayCount = 0;
  int _effectPlayCount = 0;
};

} // namespace eng
