#pragma once

#include "model/items/ItemMoveBehavior.h"

namespace ozz {

// Follows another item (a mouse after a mole): after a start delay it walks left
// and right within a range that grows to the farthest point the target reached.
class ItemMoveWithItemXLimitBehavior : public ItemMoveBehavior {
public:
  static ItemMoveWithItemXLimitBehavior* create(BaseItem* target);
  static ItemMoveWithItemXLimitBehavior* create(BaseItem* target, float delay);
  ~ItemMoveWithItemXLimitBehavior() override;

  void selfInit(BaseItem* item) override;
  void process(BaseItem* item, float dt) override;

  float getMinX() const { return _minX; }
  float getMaxX() const { return _maxX; }

protected:
  ItemMoveWithItemXLimitBehavior(BaseItem* target, float delay);

  BaseItem* _target;
  float _startDelay;
  bool _side = false;
  float _minX;
  float _maxX;
  float _delayLeft = 0.0f;
};

} // namespace ozz
