#pragma once

#include "model/items/ValueItem.h"

namespace ozz {

// An ordinary gold nugget.
class NormalGold : public ValueItem {
public:
  static NormalGold* create();
  NormalGold();

  std::string getSoundCollision() override;
  std::string getSoundCatched() override;
};

} // namespace ozz
