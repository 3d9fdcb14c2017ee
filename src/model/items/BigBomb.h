#pragma once

#include "model/items/ValueItem.h"

namespace ozz {

// A big bomb the player places with its power-up button.
class BigBomb : public ValueItem {
public:
  static BigBomb* create();
  BigBomb();

  std::string getSoundCollision() override;
};

} // namespace ozz
