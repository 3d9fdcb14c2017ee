/*
 * Declares a frame-animated animal: create() goes through eng::createCounted, a friend because the
 * constructor and selfInit are protected, and the overrides supply its pictures and timing.
 */
#pragma once

#include "model/items/BaseAnimal.h"

namespace ozz {

class Worm : public BaseAnimal {
public:
  static Worm* create();

  std::string getSpriteFrameName() override;
  int getFramesCount(ItemAnimationState state) override;
  std::string getFramesName(ItemAnimationState state) override;
  float getFramesInterval(ItemAnimationState state) override;

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  Worm();
  bool selfInit();
};

} // namespace ozz
