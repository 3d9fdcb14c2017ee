#pragma once

#include "base/Forwarder.h"
#include "base/Ref.h"

namespace ozz {

// The level shop's panel: told after a purchase changed the spendable gold.
class LevelShopObserver : public eng::Ref {
public:
  virtual void updateLevelShopView() = 0;
};

// Tells the target's updateLevelShopView (or the method named) until cut.
template <typename Target, void (Target::*Method)() = &Target::updateLevelShopView>
class LevelShopForwarder final : public eng::Forwarder<LevelShopObserver, Target> {
public:
  using eng::Forwarder<LevelShopObserver, Target>::Forwarder;
  void updateLevelShopView() override { this->forward(Method); }
};

} // namespace ozz
