#pragma once

#include "model/items/ValueItem.h"

namespace ozz {

// A random bag: the character turns it into a random reward.
class RandomItem : public ValueItem {
public:
  static RandomItem* create();
  RandomItem();

  std::string getSoundCollision() override;
};

} // namespace ozz
