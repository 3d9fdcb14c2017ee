#pragma once

#include "base/Ref.h"

namespace ozz {

// What the level scene implements: one GoblinUpdateFlag code at a time.
class GoblinObserver : public eng::Ref {
public:
  virtual void updateGoblin(int code) = 0;
};

} // namespace ozz
