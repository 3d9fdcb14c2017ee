#pragma once

#include "model/items/ValueItem.h"

namespace ozz {

// The cheese thrown to a goblin so that it lets go of the wire.
class Pudding : public ValueItem {
public:
  static Pudding* create();
  Pudding();

  std::string getSoundCollision() override;
};

} // namespace ozz
