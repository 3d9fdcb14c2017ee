#pragma once

#include "model/items/ValueItem.h"

namespace ozz {

// Caught, it bursts and hides the level's obstacles for a while.
class HideObstacleItem : public ValueItem {
public:
  static HideObstacleItem* create();

  std::string getSoundExploded() override;
  void performBeCatchedByWeapon(BaseWeapon* weapon) override;

  virtual float getTimeToHide();
  virtual void setTimeToHide(float seconds);

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  HideObstacleItem();
  bool selfInit();

private:
  float _timeToHide = 30.0f;
};

} // namespace ozz
