#pragma once

#include "audio/AudioBackend.h"
#include "base/Singleton.h"

#include <memory>
#include <string>

namespace eng {

// Background music and sound effects for the game. Sound names are asset names,
// resolved through FileUtils; a missing file is logged once per call and plays
// nothing. The work is done by a backend (silent until the app installs one).
// destroyInstance() forgets the instance and its backend; the next getInstance
// starts silent.
class AudioEngine : public Singleton<AudioEngine, AtExit::Destroy> {
public:
  void setBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend* getBackend() const { return _backend.get(); }

  void preloadBackgroundMusic(const std::string& name);
  void playBackgroundMusic(const std::string& name, bool loop = true);
  void stopBackgroundMusic();
  void pauseBackgroundMusic();
  void resumeBackgroundMusic();
  bool isBackgroundMusicPlaying() const;
  // Clamped to 0..1.
  void setBackgroundMusicVolume(float volume);
  float getBackgroundMusicVolume() const { return _musicVolume; }

  void preloadEffect(const std::string& name);
  void unloadEffect(const std::string& name);
  // The id of the effect started, or -1 when nothing could be played.
  int playEffect(const std::string& name, bool loop = false);
  void stopEffect(int id);
  void pauseEffect(int id);
  void resumeEffect(int id);
  void stopAllEffects();
  void pauseAllEffects();
  void resumeAllEffects();
  // Clamped to 0..1.
  void setEffectsVolume(float volume);
  float getEffectsVolume() const { return _effectsVolume; }

private:
  friend class Singleton<AudioEngine, AtExit::Destroy>;
  AudioEngine();
  std::string resolve(const std::string& name) const;

  std::unique_ptr<AudioBackend> _backend;
  float _musicVolume = 1.0f;
  float _effectsVolume = 1.0f;
};

} // namespace eng
