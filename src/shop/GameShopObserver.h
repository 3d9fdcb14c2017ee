#pragma once

#include "base/Forwarder.h"
#include "base/Ref.h"

namespace ozz {

// Told when the game shop's gems or packs changed (a store purchase or a watched video).
class GameShopObserver : public eng::Ref {
public:
  virtual void updateGameShopView() = 0;
};

// Tells the target's updateGameShopView (or the method named) until cut.
template <typename Target, void (Target::*Method)() = &Target::updateGameShopView>
class GameShopForwarder final : public eng::Forwarder<GameShopObserver, Target> {
public:
  using eng::Forwarder<GameShopObserver, Target>::Forwarder;
  void updateGameShopView() override { this->forward(Method); }
};

} // namespace ozz
