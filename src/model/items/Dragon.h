#pragma once

#include "model/items/BaseAnimal.h"

namespace ozz {

// The boss of the last chapter: it loses one life point for every hit on one of
// its targets.
class Dragon : public BaseAnimal {
public:
  static Dragon* create();

  bool shouldBeCatchedByWeapon(BaseWeapon* weapon) override;
  int getZOrder() override;
  std::string getSpriteFrameName() override;
  std::string getSpinePathOfJson() override;
  std::string getSpinePathOfAtlas() override;
  std::string getSpineState() override;
  float getSpineScale() override;
  int getSpineTrackIndex() override;
  bool getAnimationLoop() override;
  bool performExplode() override;
  void performBeAttacked() override;
  // No life left: the boss is down for the rest of the level.
  bool isBeaten() const;

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  Dragon();
  bool selfInit();
};

} // namespace ozz
