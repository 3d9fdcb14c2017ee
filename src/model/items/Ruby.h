#pragma once

#include "model/items/ValueItem.h"

namespace ozz {

// A ruby: light and valuable.
class Ruby : public ValueItem {
public:
  static Ruby* create();
  Ruby();

  std::string getSoundCollision() override;
  std::string getSoundCatched() override;
};

} // namespace ozz
