#pragma once

#include "base/Forwarder.h"
#include "base/Ref.h"

namespace ozz {

// What a counter label or power-up button implements: its counter changed.
class ChallengeItemObserver : public eng::Ref {
public:
  virtual void updateValue() = 0;
};

// Tells the target's updateValue (or the method named) until cut.
template <typename Target, void (Target::*Method)() = &Target::updateValue>
class ChallengeItemForwarder final : public eng::Forwarder<ChallengeItemObserver, Target> {
public:
  using eng::Forwarder<ChallengeItemObserver, Target>::Forwarder;
  void updateValue() override { this->forward(Method); }
};

} // namespace ozz
