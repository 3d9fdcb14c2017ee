#pragma once

#include "model/items/BaseAnimal.h"

namespace ozz {

// Crosses the level underground, dragging what it carries and the hole it digs;
// mice follow it.
class Mole : public BaseAnimal {
public:
  static Mole* create();

  std::string getSpriteFrameName() override;
  int getFramesCount(ItemAnimationState state) override;
  std::string getFramesName(ItemAnimationState state) override;
  float getFramesInterval(ItemAnimationState state) override;
  std::string getSoundCatched() override;
  void performDetach() override;

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  Mole();
  bool selfInit();
};

} // namespace ozz
