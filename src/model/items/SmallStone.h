#pragma once

#include "model/items/ValueItem.h"

namespace ozz {

// A small stone. The driller breaks it instead of pulling it.
class SmallStone : public ValueItem {
public:
  static SmallStone* create();
  SmallStone();

  std::string getSoundCollision() override;
  void performBeCatchedByWeapon(BaseWeapon* weapon) override;
};

} // namespace ozz
