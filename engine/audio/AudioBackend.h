#pragma once

#include <string>

namespace eng {

// What the audio facade needs from a sound system. Paths are full paths already
// resolved through FileUtils; volumes are 0..1. Effect ids are chosen by the
// backend, are positive and are not reused while the effect may still play.
class AudioBackend {
public:
  virtual ~AudioBackend() = default;

  virtual void preloadMusic(const std::string& path) = 0;
  // Replaces any music playing. False when the file cannot be played.
  virtual bool playMusic(const std::string& path, bool loop) = 0;
  virtual void stopMusic() = 0;
  virtual void pauseMusic() = 0;
  virtual void resumeMusic() = 0;
  // True while music plays and is not paused.
  virtual bool isMusicPlaying() const = 0;
  virtual void setMusicVolume(float volume) = 0;

  virtual void preloadEffect(const std::string& path) = 0;
  virtual void unloadEffect(const std::string& path) = 0;
  // The id of the playing effect, or -1 when it cannot be played.
  virtual int playEffect(const std::string& path, bool loop, float volume) = 0;
  virtual void stopEffect(int id) = 0;
  virtual void pauseEffect(int id) = 0;
  virtual void resumeEffect(int id) = 0;
  virtual void stopAllEffects() = 0;
  virtual void pauseAllEffects() = 0;
  virtual void resumeAllEffects() = 0;
  virtual void setEffectsVolume(float volume) = 0;
};

} // namespace eng
