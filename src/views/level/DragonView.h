#pragma once

#include "views/level/BaseAnimalView.h"

namespace ozz {

// The picture of the dragon boss; a hit target makes it roar and breathe fire.
class DragonView : public BaseAnimalView {
public:
  static DragonView* create(BaseItem* item);

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  DragonView() = default;
  void updateBeAttacked() override;
  virtual void fire();
};

} // namespace ozz
