#pragma once

#include "base/Ref.h"

namespace ozz {

// The level shop's panel: told after a purchase changed the spendable gold.
class LevelShopObserver : public eng::Ref {
public:
  virtual void updateLevelShopView() = 0;
};

} // namespace ozz
