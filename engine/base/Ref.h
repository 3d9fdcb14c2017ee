#pragma once

#include <cstddef>
#include <new>
#include <utility>

namespace eng {

// Counted base of every game and engine object. An object starts owned once by
// whoever built it; `autorelease()` hands that ownership to the frame's pool so
// the object lives to the end of the frame unless someone retains it.
class Ref {
public:
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  virtual ~Ref();

  void retain();
  void release();
  Ref* autorelease();

  unsigned int getReferenceCount() const { return _referenceCount; }

  // Number of counted objects alive in the process: leak checks in tests use it.
  static long getLiveCount();

protected:
  Ref();

private:
  unsigned int _referenceCount = 1;
};

// The create/selfInit pattern: build, initialise with the same arguments, hand
// back autoreleased, or nothing when initialisation refuses. Classes that keep
// `selfInit` non-public befriend this template.
template <typename T, typename... Args>
T* createCounted(Args&&... args) {
  T* object = new (std::nothrow) T();
  if (object != nullptr && object->selfInit(std::forward<Args>(args)...)) {
    object->autorelease();
    return object;
  }
  delete object;
  return nullptr;
}

} // namespace eng
