#pragma once

#include "base/Forwarder.h"
#include "base/Ref.h"

namespace ozz {

// What the level view implements: told the level's pending LevelChangedFlag bits.
class LevelObserver : public eng::Ref {
public:
  virtual void updateLevel(int flags) = 0;
};

// Tells the target's updateLevel (or the method named) until cut.
template <typename Target, void (Target::*Method)(int) = &Target::updateLevel>
class LevelForwarder final : public eng::Forwarder<LevelObserver, Target> {
public:
  using eng::Forwarder<LevelObserver, Target>::Forwarder;
  void updateLevel(int flags) override { this->forward(Method, flags); }
};

} // namespace ozz
