#pragma once

#include "base/Singleton.h"
#include "renderer/SdlHandles.h"
#include "renderer/detail/OpaqueRows.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace eng {

// Decodes pictures from their file bytes on worker threads, so that loading a
// scene's art does not hold up the frame. A job is taken on the main thread when
// the picture is first needed: waited for if a worker has it, decoded there and
// then if none has started it.
class ImageDecoder : public Singleton<ImageDecoder, AtExit::Destroy> {
public:
  class Job {
  public:
    explicit Job(std::vector<unsigned char> bytes) : _bytes(std::move(bytes)) {}

  private:
    friend class ImageDecoder;
    enum class State { Queued, Running, Done, Cancelled };
    std::mutex _mutex;
    std::condition_variable _done;
    State _state = State::Queued;
    std::vector<unsigned char> _bytes;
    SDL_Surface* _surface = nullptr;
    OpaqueRows _opaque;
  };

  ~ImageDecoder();
  ImageDecoder(const ImageDecoder&) = delete;
  ImageDecoder& operator=(const ImageDecoder&) = delete;

  std::shared_ptr<Job> decode(std::vector<unsigned char> bytes);
  // The decoded picture, the caller's to free; nullptr when the bytes are no
  // picture. A job is taken once.
  static SDL_Surface* take(Job& job);
  // The taken picture's opaque rows, found while it was decoded.
  static OpaqueRows getOpaqueRows(Job& job);
  // The file bytes of a job nobody has started, for a caller that reads them its
  // own way; empty, and the job left as it was, when a worker has it or accept
  // declines them.
  static std::vector<unsigned char> takeBytes(Job& job,
                                              bool (*accept)(const std::vector<unsigned char>&));
  // Whether take would not wait.
  static bool isReady(Job& job);
  // Nobody needs the picture any more.
  static void cancel(Job& job);
  // Workers end once their current picture is done; queued jobs stay for take.
  void stop();
  // Off, nothing is decoded before it is taken: a run that draws nothing never
  // spends the time or the memory on pictures.
  void setDecodesAhead(bool ahead);
  bool decodesAhead();

private:
  friend class Singleton<ImageDecoder, AtExit::Destroy>;
  ImageDecoder() = default;
  static SDL_Surface* decodeBytes(const std::vector<unsigned char>& bytes);
  // Runs a queued job here; false when someone else has it.
  static bool claim(Job& job);
  static void finish(Job& job, SDL_Surface* surface);
  void work();

  std::mutex _mutex;
  std::condition_variable _wake;
  std::deque<std::shared_ptr<Job>> _queue;
  std::vector<std::thread> _workers;
  bool _stopping = false;
  bool _ahead = true;
};

} // namespace eng
