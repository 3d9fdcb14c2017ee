#pragma once

#include "model/items/ValueItem.h"

namespace ozz {

// A medium gold nugget.
class MediumGold : public ValueItem {
public:
  static MediumGold* create();
  MediumGold();

  std::string getSoundCollision() override;
  std::string getSoundCatched() override;
};

} // namespace ozz
