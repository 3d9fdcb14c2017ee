#pragma once

#include "core/ButtonType.h"

namespace ozz {

class BaseItem;
class BaseWeapon;
class ShopColectItem;

// What the level view, the HUD, the level shop panel and the in-level dialogs ask
// of the level scene.
class LevelDelegate {
public:
  virtual ~LevelDelegate() = default;
  virtual void collisionSeperated(BaseWeapon* weapon, BaseItem* item) = 0;
  virtual void collisionWeaponWithItem(BaseWeapon* weapon, BaseItem* item) = 0;
  virtual void collisionWeaponWithScreen() = 0;
  virtual void collisionItemWithItem(BaseItem* a, BaseItem* b) = 0;
  virtual void collisionWireWithItem(BaseItem* item) = 0;
  virtual void touchOnItemButton(int index) = 0;
  virtual void touchOnMap() = 0;
  virtual void processClick(ButtonType type) = 0;
  virtual void purchaseItem(ShopColectItem* item) = 0;
  virtual void playGame() = 0;
};

} // namespace ozz
