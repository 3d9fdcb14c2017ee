#pragma once

#include "model/items/ItemMoveBehavior.h"

namespace ozz {

// Walks left and right like the plain walk while rising and falling within an
// amplitude above (or, for a negative one, below) the starting height.
class ItemMoveLeftRightZigzagBehavior : public ItemMoveBehavior {
public:
  // x bounds as the default left-right walk.
  static ItemMoveLeftRightZigzagBehavior* create(float amplitude);
  static ItemMoveLeftRightZigzagBehavior* create(float minX, float maxX, float amplitude);

  void selfInit(BaseItem* item) override;
  void process(BaseItem* item, float dt) override;

  float getMinY() const { return _minY; }
  float getMaxY() const { return _maxY; }

protected:
  ItemMoveLeftRightZigzagBehavior(float minX, float maxX, float amplitude);

  float _minX;
  float _maxX;
  float _minY = 0.0f;
  float _maxY = 0.0f;
  float _amplitude;
  float _verticalSign = 1.0f;
};

} // namespace ozz
