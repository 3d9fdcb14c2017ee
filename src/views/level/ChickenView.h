#pragma once

#include "views/level/BaseAnimalView.h"

namespace ozz {

// The picture of a chicken that clucks when it lays.
class ChickenView : public BaseAnimalView {
public:
  static ChickenView* create(BaseItem* item);

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  ChickenView() = default;
  void updateProduced() override;
};

} // namespace ozz
