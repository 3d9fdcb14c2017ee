#pragma once

#include "model/items/ItemDirection.h"
#include "model/items/ItemMoveBehavior.h"

namespace ozz {

// A mole's walk: across the whole screen from one off-screen margin to the other
// and back, a fifth slower while it carries something.
class ItemMoveOfMoleBehavior : public ItemMoveBehavior {
public:
  static ItemMoveOfMoleBehavior* create(ItemDirection direction);

  void selfInit(BaseItem* item) override;
  void process(BaseItem* item, float dt) override;

  bool getTurned() const { return _turned; }
  float getMinX() const { return _minX; }
  float getMaxX() const { return _maxX; }

protected:
  explicit ItemMoveOfMoleBehavior(ItemDirection direction);

  ItemDirection _direction;
  bool _turned = false;
  float _minX;
  float _maxX;
};

} // namespace ozz
