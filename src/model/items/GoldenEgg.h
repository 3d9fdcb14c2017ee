#pragma once

#include "model/items/ValueItem.h"

namespace ozz {

// An egg a chicken lays; each is worth between half and all of the table's value.
class GoldenEgg : public ValueItem {
public:
  static GoldenEgg* create();
  GoldenEgg();
};

} // namespace ozz
