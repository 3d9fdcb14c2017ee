#pragma once

#include "model/items/ValueItem.h"

namespace ozz {

// A tool pick-up: the miner swaps his tool for the driller.
class WeaponItem : public ValueItem {
public:
  static WeaponItem* create();
  WeaponItem();

  std::string getSoundCollision() override;
};

} // namespace ozz
