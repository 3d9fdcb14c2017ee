#pragma once

#include "base/Ref.h"

namespace ozz {

// Told when a dress-up item's button state followed its ownership.
class DressupItemObserver : public eng::Ref {
public:
  virtual void changeStateButton() = 0;
};

} // namespace ozz
