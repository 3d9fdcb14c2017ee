#pragma once

#include "model/items/ItemMoveBehavior.h"

namespace ozz {

// Walks left and right between two x bounds, turning at each.
class ItemMoveLeftRightBehavior : public ItemMoveBehavior {
public:
  // From the left off-screen margin to the right one.
  static ItemMoveLeftRightBehavior* create();
  // The bounds in either order.
  static ItemMoveLeftRightBehavior* create(float minX, float maxX);

  void selfInit(BaseItem* item) override;
  void process(BaseItem* item, float dt) override;

  float getMinX() const { return _minX; }
  float getMaxX() const { return _maxX; }

  // One horizontal step of step points between the bounds; returns the new x.
  static float stepBetween(BaseItem* item, float step, float minX, float maxX);

protected:
  ItemMoveLeftRightBehavior(float minX, float maxX);

  float _minX;
  float _maxX;
};

} // namespace ozz
