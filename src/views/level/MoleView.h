#pragma once

#include "views/level/BaseAnimalView.h"

namespace ozz {

// The picture of a mole.
class MoleView : public BaseAnimalView {
public:
  static MoleView* create(BaseItem* item);

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  MoleView() = default;
};

} // namespace ozz
