#pragma once

#include "model/items/ValueItem.h"

namespace ozz {

// A big gold nugget: heavy and rich.
class BigGold : public ValueItem {
public:
  static BigGold* create();
  BigGold();

  std::string getSoundCollision() override;
  std::string getSoundCatched() override;
};

} // namespace ozz
