#pragma once

#include "base/Ref.h"

namespace ozz {

// What a counter label or power-up button implements: its counter changed.
class ChallengeItemObserver : public eng::Ref {
public:
  virtual void updateValue() = 0;
};

} // namespace ozz
