#include "base/AutoreleasePool.h"

#include "base/Ref.h"

#include <algorithm>

namespace eng {

void AutoreleasePool::addObject(Ref* object) {
  if (object != nullptr) {
    _objects.push_back(object);
  }
}

void AutoreleasePool::clear() {
  // A destructor may autorelease further objects; keep draining until empty.
  while (!_objects.empty()) {
    std::vector<Ref*> draining;
    draining.swap(_objects);
    for (Ref* object : draining) {
      object->release();
    }
  }
}

bool AutoreleasePool::contains(const Ref* object) const {
  return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

} // namespace eng
