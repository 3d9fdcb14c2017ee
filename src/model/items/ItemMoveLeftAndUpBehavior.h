#pragma once

#include "model/items/ItemMoveBehavior.h"

namespace ozz {

// Walks left for a distance, then climbs until it is high on the screen and leaves
// the level.
class ItemMoveLeftAndUpBehavior : public ItemMoveBehavior {
public:
  static ItemMoveLeftAndUpBehavior* create(float distance);

  void selfInit(BaseItem* item) override;
  void process(BaseItem* item, float dt) override;

  bool isClimbing() const { return _climbing; }

protected:
  explicit ItemMoveLeftAndUpBehavior(float distance) : _distanceLeft(distance) {}

  bool _climbing = false;
  float _distanceLeft;
};

} // namespace ozz
