#pragma once

#include "base/Ref.h"

namespace ozz {

// What the level view implements: told the level's pending LevelChangedFlag bits.
class LevelObserver : public eng::Ref {
public:
  virtual void updateLevel(int flags) = 0;
};

} // namespace ozz
