#pragma once

#include "base/Ref.h"

namespace ozz {

// Told when the game shop's gems or packs changed (a store purchase or a watched video).
class GameShopObserver : public eng::Ref {
public:
  virtual void updateGameShopView() = 0;
};

} // namespace ozz
