#pragma once

#include "base/Forwarder.h"
#include "base/Ref.h"

namespace ozz {

// What the level scene implements: one GoblinUpdateFlag code at a time.
class GoblinObserver : public eng::Ref {
public:
  virtual void updateGoblin(int code) = 0;
};

// Tells the target's updateGoblin (or the method named) until cut.
template <typename Target, void (Target::*Method)(int) = &Target::updateGoblin>
class GoblinForwarder final : public eng::Forwarder<GoblinObserver, Target> {
public:
  using eng::Forwarder<GoblinObserver, Target>::Forwarder;
  void updateGoblin(int code) override { this->forward(Method, code); }
};

} // namespace ozz
