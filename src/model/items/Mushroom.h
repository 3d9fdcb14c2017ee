#pragma once

#include "model/items/ValueItem.h"

namespace ozz {

// Sleeps until the tool first touches it; only once awake can it be caught.
class Mushroom : public ValueItem {
public:
  static Mushroom* create();

  bool shouldBeCatchedByWeapon(BaseWeapon* weapon) override;
  bool getAnimationLoop() override;
  std::string getSpinePathOfJson() override;
  std::string getSpinePathOfAtlas() override;
  std::string getSpineState() override;
  float getSpineScale() override;
  void update(float dt) override;

  virtual bool isSleeping();
  virtual void wakeUp();

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  Mushroom();
  bool selfInit();

private:
  bool _asleep = true;
  float _wakeTimer = 0.0f;
};

} // namespace ozz
