/*
 * Describes a pool by its size, burn rate and background flag. It does its work through update,
 * which passes the pool and the frame time to the level's lavaChecking.
 */
#pragma once

#include "base/Size.h"
#include "model/items/ValueItem.h"

namespace ozz {

// A pool of lava along the floor that slowly burns whatever lies in it.
class Lava : public ValueItem {
public:
  static Lava* create();

  bool shouldBeCatchedByWeapon(BaseWeapon* weapon) override;
  int getZOrder() override;
  std::string getSpriteFrameName() override;
  void update(float dt) override;
  bool performExplode() override;

  virtual eng::Size getSize();
  virtual void setSize(const eng::Size& size);
  virtual float getValueLostPerSecond();
  virtual void setValueLostPerSecond(float value);
  virtual bool getIsBackgroundCover();
  virtual void setIsBackgroundCover(bool cover);

protected:
  // The constructor is protected, so createCounted needs friendship to build the object for
  // create.
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  Lava();
  bool selfInit();

private:
  eng::Size _size;
  float _valueLostPerSecond = 1.0f;
  // When true, update skips the level's lava check.
  bool _isBackgroundCover = false;
};

} // namespace ozz
