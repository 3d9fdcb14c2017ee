#pragma once

#include "model/items/ValueItem.h"

namespace ozz {

// A small gold nugget.
class SmallGold : public ValueItem {
public:
  static SmallGold* create();
  SmallGold();

  std::string getSoundCollision() override;
  std::string getSoundCatched() override;
};

} // namespace ozz
