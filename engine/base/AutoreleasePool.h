#pragma once

#include "base/Singleton.h"

#include <vector>

namespace eng {

class Ref;

// Deferred releases of the current frame. The director drains it once per frame;
// tests drain it by hand to end a "frame".
class AutoreleasePool : public Singleton<AutoreleasePool, AtExit::Destroy> {
public:
  void addObject(Ref* object);
  // Releases everything added so far, including objects added while draining.
  void clear();
  bool contains(const Ref* object) const;
  std::size_t size() const { return _objects.size(); }

private:
  friend class Singleton<AutoreleasePool, AtExit::Destroy>;
  AutoreleasePool() = default;
  std::vector<Ref*> _objects;
};

} // namespace eng
