#pragma once

#include "model/items/BaseAnimal.h"

namespace ozz {

// Hunts other items and grows heavier and more valuable with every meal.
class Shark : public BaseAnimal {
public:
  static Shark* create();

  bool shouldBeScared() override;
  std::string getSpinePathOfJson() override;
  std::string getSpinePathOfAtlas() override;
  std::string getSpineState() override;
  float getSpineScale() override;
  int getSpineTrackIndex() override;
  bool getAnimationLoop() override;

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  Shark();
  bool selfInit();
};

} // namespace ozz
