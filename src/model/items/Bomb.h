#pragma once

#include "model/items/ValueItem.h"

namespace ozz {

// A bomb lying in the level: a touch of the tool sets it off, and with it every
// item, bombs included, within its radius.
class Bomb : public ValueItem {
public:
  static Bomb* create();

  int getFramesCount(ItemAnimationState state) override;
  std::string getFramesName(ItemAnimationState state) override;
  float getFramesInterval(ItemAnimationState state) override;
  void performBeCatchedByWeapon(BaseWeapon* weapon) override;

  virtual float getExplodeRadius();
  virtual void setExplodeRadius(float radius);

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  Bomb();
  bool selfInit();

private:
  float _explodeRadius = 153.6f;
};

} // namespace ozz
