#include "FuzzTargets.h"
#include "FuzzWorld.h"

#include "audio/AudioBackend.h"
#include "audio/SdlMixerAudioBackend.h"

#include <memory>
#include <string>
#include <string_view>

namespace ozz::fuzz {

namespace {

// The game's sound files are named after what they hold, and the mixer picks its
// decoder by the name first.
std::string nameFor(std::string_view bytes) {
  if (bytes.starts_with("OggS")) {
    return "sounds/fuzz.ogg";
  }
  if (bytes.starts_with("RIFF")) {
    return "sounds/fuzz.wav";
  }
  return "sounds/fuzz.mp3";
}

} // namespace

// A sound file in the asset root, loaded as an effect (decoded whole) and as music
// (opened for streaming), each played and stopped. The mixer is opened anew for
// each file: it keeps the music it loaded until it closes.
int fuzzSound(const std::uint8_t* data, std::size_t size) {
  FuzzWorld& world = FuzzWorld::get();
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string path = world.writeAsset(nameFor(bytes), bytes);
  std::unique_ptr<eng::AudioBackend> mixer = eng::SdlMixerAudioBackend::create();
  int effect = mixer->playEffect(path, false, 1.0f);
  mixer->stopEffect(effect);
  mixer->unloadEffect(path);
  if (mixer->playMusic(path, false)) {
    mixer->stopMusic();
  }
  mixer.reset();
  world.removeAsset(nameFor(bytes));
  return 0;
}

} // namespace ozz::fuzz
