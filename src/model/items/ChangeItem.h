#pragma once

#include "model/items/ValueItem.h"

namespace ozz {

// Caught, it bursts and turns the level's stones into gold and its small gold
// into stones.
class ChangeItem : public ValueItem {
public:
  static ChangeItem* create();

  std::string getSoundExploded() override;
  void performBeCatchedByWeapon(BaseWeapon* weapon) override;

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  ChangeItem();
  bool selfInit();
};

} // namespace ozz
