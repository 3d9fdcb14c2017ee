/*
 * Runs decode jobs on a few threads, with the job's state deciding who does the work. Whoever
 * moves a job from Queued to Running through claim decodes it, be it a worker or the caller of
 * take, so no job is decoded twice. The decoder's mutex guards the queue and the worker list, and
 * each job's own mutex guards its state and result.
 */
#include "renderer/detail/ImageDecoder.h"

#include "renderer/detail/PngLayout.h"

#include <SDL_image.h>

#include <algorithm>

namespace eng {

namespace {
// Enough to decode a scene's few large sheets side by side on a small machine.
constexpr unsigned MaxWorkers = 3;
} // namespace

ImageDecoder::~ImageDecoder() {
  stop();
}

std::shared_ptr<ImageDecoder::Job> ImageDecoder::decode(std::vector<unsigned char> bytes) {
  auto job = std::make_shared<Job>(std::move(bytes));
  std::lock_guard lock(_mutex);
  if (!_ahead) {
    return job;
  }
  if (_workers.empty()) {
    _stopping = false;
    // One thread fewer than the machine reports, kept within 1 to 3: a report of 0 gives 1 worker,
    // 4 gives 3, and 16 still gives 3.
    unsigned count = std::clamp(std::thread::hardware_concurrency(), 2u, MaxWorkers + 1) - 1;
    for (unsigned i = 0; i < count; ++i) {
      _workers.emplace_back([this] {
        work();
        // SDL keeps each thread's error text until told; a thread it did not start
        // would take it away unfreed.
        SDL_TLSCleanup();
      });
    }
  }
  _queue.push_back(job);
  _wake.notify_one();
  return job;
}

void ImageDecoder::stop() {
  std::vector<std::thread> workers;
  {
    std::lock_guard lock(_mutex);
    _stopping = true;
    _queue.clear();
    // The threads are moved out so that joining happens without the lock, which work needs in
    // order to see _stopping. The emptied list also lets a later decode start new workers.
    workers.swap(_workers);
  }
  _wake.notify_all();
  for (std::thread& worker : workers) {
    worker.join();
  }
}

bool ImageDecoder::decodesAhead() {
  std::lock_guard lock(_mutex);
  return _ahead;
}

void ImageDecoder::setDecodesAhead(bool ahead) {
  if (!ahead) {
    // Called before locking, because stop takes the same mutex.
    stop();
  }
  std::lock_guard lock(_mutex);
  _ahead = ahead;
}

void ImageDecoder::work() {
  for (;;) {
    std::shared_ptr<Job> job;
    {
      std::unique_lock lock(_mutex);
      _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
      if (_stopping) {
        return;
      }
      job = std::move(_queue.front());
      _queue.pop_front();
    }
    // The claim fails when take, takeBytes or cancel got to the job while it was queued.
    if (claim(*job)) {
      // The bytes are read without the job's lock; takeBytes moves them out only while the job is
      // Queued.
      finish(*job, decodeBytes(job->_bytes));
    }
  }
}

SDL_Surface* ImageDecoder::decodeBytes(const std::vector<unsigned char>& bytes) {
  PngLayout layout(bytes);
  if (layout.isPng() && !layout.isWhole()) {
    return nullptr;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  return rw == nullptr ? nullptr : IMG_Load_RW(rw, 1);
}

bool ImageDecoder::claim(Job& job) {
  std::lock_guard lock(job._mutex);
  if (job._state != Job::State::Queued) {
    return false;
  }
  job._state = Job::State::Running;
  return true;
}

void ImageDecoder::finish(Job& job, SDL_Surface* surface) {
  // The rows are searched before locking, so other callers are not held up meanwhile.
  OpaqueRows opaque = OpaqueRows::find(surface);
  std::lock_guard lock(job._mutex);
  job._opaque = opaque;
  // The job was cancelled while it was being decoded, so the surface has no taker and is freed
  // here.
  if (job._state == Job::State::Cancelled) {
    SDL_FreeSurface(surface);
  } else {
    job._surface = surface;
    job._state = Job::State::Done;
  }
  job._bytes = {};
  job._done.notify_all();
}

SDL_Surface* ImageDecoder::take(Job& job) {
  if (claim(job)) {
    finish(job, decodeBytes(job._bytes));
  }
  std::unique_lock lock(job._mutex);
  // Other states pass at once; a cancelled job yields nullptr.
  job._done.wait(lock, [&job] { return job._state != Job::State::Running; });
  SDL_Surface* surface = job._surface;
  job._surface = nullptr;
  return surface;
}

OpaqueRows ImageDecoder::getOpaqueRows(Job& job) {
  std::lock_guard lock(job._mutex);
  return job._opaque;
}

std::vector<unsigned char>
ImageDecoder::takeBytes(Job& job, bool (*accept)(const std::vector<unsigned char>&)) {
  std::lock_guard lock(job._mutex);
  // The accept function runs under the job's lock, so it must not call back into this job.
  if (job._state != Job::State::Queued || !accept(job._bytes)) {
    return {};
  }
  // Done without a surface keeps workers off the job, and a later take returns nullptr.
  job._state = Job::State::Done;
  job._done.notify_all();
  return std::move(job._bytes);
}

bool ImageDecoder::isReady(Job& job) {
  std::lock_guard lock(job._mutex);
  return job._state == Job::State::Done;
}

void ImageDecoder::cancel(Job& job) {
  std::lock_guard lock(job._mutex);
  if (job._state == Job::State::Done) {
    SDL_FreeSurface(job._surface);
    job._surface = nullptr;
  }
  // A queued job can no longer be claimed after this, and a running one is cleaned up by finish.
  job._state = Job::State::Cancelled;
}

} // namespace eng
