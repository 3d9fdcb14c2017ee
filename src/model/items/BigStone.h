#pragma once

#include "model/items/ValueItem.h"

namespace ozz {

// A large stone: heavy and cheap. The driller breaks it instead of pulling it.
class BigStone : public ValueItem {
public:
  static BigStone* create();
  BigStone();

  std::string getSoundCollision() override;
  void performBeCatchedByWeapon(BaseWeapon* weapon) override;
};

} // namespace ozz
