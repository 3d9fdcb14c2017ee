#pragma once

#include "model/items/ItemMoveBehavior.h"

namespace ozz {

// Runs away from the screen centre, three times as fast as the item walks, and
// leaves the level once off screen. Nothing can take the item over meanwhile.
class ItemMoveOutOfScreenBehavior : public ItemMoveBehavior {
public:
  static ItemMoveOutOfScreenBehavior* create();

  void selfInit(BaseItem* item) override;
  void process(BaseItem* item, float dt) override;

protected:
  ItemMoveOutOfScreenBehavior();

  float _centreX;
};

} // namespace ozz
