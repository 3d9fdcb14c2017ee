#pragma once

#include "views/level/BaseItemView.h"

namespace ozz {

// The picture of an animal: drawn like any item; the animal kinds derive from it.
class BaseAnimalView : public BaseItemView {
protected:
  BaseAnimalView() = default;
};

} // namespace ozz
