#pragma once

#include "model/items/ValueItem.h"

namespace ozz {

// Gold that poisons the miner who pulls it up.
class ToxicGold : public ValueItem {
public:
  static ToxicGold* create();
  ToxicGold();

  std::string getSoundCollision() override;
  std::string getSoundCatched() override;
};

} // namespace ozz
