#pragma once

#include "audio/AudioBackend.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace eng {

// Plays music and effects through SDL_mixer. Effects are cached as decoded chunks
// per path until unloaded; each play takes a mixer channel, and its id stays bound
// to that channel until another effect takes the channel over.
class SdlMixerAudioBackend : public AudioBackend {
public:
  // Opens the audio device. When it cannot be opened, one log line and a silent
  // backend instead, so the game runs on without sound.
  static std::unique_ptr<AudioBackend> create();

  ~SdlMixerAudioBackend() override;
  SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
  SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

  void preloadMusic(const std::string& path) override;
  bool playMusic(const std::string& path, bool loop) override;
  void stopMusic() override;
  void pauseMusic() override;
  void resumeMusic() override;
  bool isMusicPlaying() const override;
  void setMusicVolume(float volume) override;

  void preloadEffect(const std::string& path) override;
  void unloadEffect(const std::string& path) override;
  int playEffect(const std::string& path, bool loop, float volume) override;
  void stopEffect(int id) override;
  void pauseEffect(int id) override;
  void resumeEffect(int id) override;
  void stopAllEffects() override;
  void pauseAllEffects() override;
  void resumeAllEffects() override;
  void setEffectsVolume(float volume) override;

  // True while the effect's channel still plays it (paused counts as playing).
  bool isEffectPlaying(int id) const;
  bool isEffectPaused(int id) const;
  bool isEffectCached(const std::string& path) const { return _chunks.count(path) != 0; }

private:
  SdlMixerAudioBackend() = default;
  bool open();
  Mix_Chunk* chunkFor(const std::string& path);
  Mix_Music* musicFor(const std::string& path);
  // The channel the effect still owns, or -1.
  int channelOf(int id) const;
  void applyChannelVolume(int channel);

  struct ChannelUse {
    int id = 0;
    float volume = 1.0f;
  };

  bool _opened = false;
  std::map<std::string, Mix_Chunk*> _chunks;
  std::map<std::string, Mix_Music*> _music;
  // Effects that would not load: a damaged file reads the same at every play, so it is
  // tried again only once unloaded.
  std::set<std::string> _unreadableEffects;
  std::vector<ChannelUse> _channels;
  int _nextId = 1;
  float _effectsVolume = 1.0f;
};

} // namespace eng
