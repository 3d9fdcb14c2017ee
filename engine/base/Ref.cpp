/*
 * Counts references without atomics, so retain and release on one object must not race between
 * threads; only the tally of live objects is atomic. The release that reaches zero deletes the
 * object.
 */
#include "base/Ref.h"

#include "base/Assert.h"
#include "base/AutoreleasePool.h"
#include "base/Log.h"

#include <atomic>

namespace eng {

namespace {
std::atomic<long> liveObjects{0};
}

Ref::Ref() {
  liveObjects.fetch_add(1, std::memory_order_relaxed);
}

Ref::~Ref() {
  liveObjects.fetch_sub(1, std::memory_order_relaxed);
}

void Ref::retain() {
  ++_referenceCount;
}

void Ref::release() {
  ENG_ASSERT(_referenceCount > 0);
  // Returning here keeps the unsigned count from wrapping round to its largest value.
  if (_referenceCount == 0) {
    Log::error("Ref::release() on an object with no references");
    return;
  }
  --_referenceCount;
  if (_referenceCount == 0) {
    delete this;
  }
}

Ref* Ref::autorelease() {
  // The pool adds no reference; it later gives back the one the caller holds.
  AutoreleasePool::getInstance()->addObject(this);
  return this;
}

long Ref::getLiveCount() {
  return liveObjects.load(std::memory_order_relaxed);
}

} // namespace eng
