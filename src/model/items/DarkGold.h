#pragma once

#include "model/items/ValueItem.h"

namespace ozz {

// Gold in the dark: only a lit one can be caught; a dark one touched by the tool
// falls off the screen. Catching the lit one lights another.
class DarkGold : public ValueItem {
public:
  static DarkGold* create();

  bool shouldBeCatchedByWeapon(BaseWeapon* weapon) override;
  std::string getSpriteFrameName() override;
  std::string getSoundCollision() override;
  std::string getSoundCatched() override;
  void performBeCatchedByWeapon(BaseWeapon* weapon) override;

  virtual bool getLightUp();
  virtual void lightUp();

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  DarkGold();
  bool selfInit();

private:
  bool _lit = false;
  bool _falling = false;
};

} // namespace ozz
