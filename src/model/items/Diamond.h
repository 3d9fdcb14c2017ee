#pragma once

#include "model/items/ValueItem.h"

namespace ozz {

// A diamond: the lightest and richest catch.
class Diamond : public ValueItem {
public:
  static Diamond* create();
  Diamond();

  std::string getSoundCollision() override;
  std::string getSoundCatched() override;
};

} // namespace ozz
