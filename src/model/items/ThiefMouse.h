/*
 * Declares an animal that is drawn from frames and made through create(), as its constructor is
 * protected.
 */
#pragma once

#include "model/items/BaseAnimal.h"

namespace ozz {

class ThiefMouse : public BaseAnimal {
public:
  static ThiefMouse* create();

  std::string getSpriteFrameName() override;
  int getFramesCount(ItemAnimationState state) override;
  std::string getFramesName(ItemAnimationState state) override;
  float getFramesInterval(ItemAnimationState state) override;
  std::string getSoundCatched() override;

protected:
  // Gives createCounted() access to the protected constructor and selfInit().
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  ThiefMouse();
  bool selfInit();
};

} // namespace ozz
