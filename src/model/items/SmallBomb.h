#pragma once

#include "model/items/ValueItem.h"

namespace ozz {

// A small bomb the player places with its power-up button.
class SmallBomb : public ValueItem {
public:
  static SmallBomb* create();
  SmallBomb();

  std::string getSoundCollision() override;
};

} // namespace ozz
