#pragma once

#include "model/items/ValueItem.h"

namespace ozz {

// Ringing it wakes the chickens; the clock then hides, moves elsewhere and comes
// back a few seconds later. It is never carried away.
class AlarmClock : public ValueItem {
public:
  static AlarmClock* create();

  std::string getSoundCollision() override;
  void update(float dt) override;
  void performBeCatchedByWeapon(BaseWeapon* weapon) override;
  bool performExplode() override;

  bool isReady() const { return _ready; }

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  AlarmClock();
  bool selfInit();

private:
  bool _ready = true;
  float _hiddenTimer = 0.0f;
  float _effectTimer = 0.0f;
};

} // namespace ozz
