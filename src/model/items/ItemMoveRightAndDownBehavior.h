#pragma once

#include "model/items/ItemMoveBehavior.h"

namespace ozz {

// Walks right for a distance, then sinks below the screen and leaves the level.
class ItemMoveRightAndDownBehavior : public ItemMoveBehavior {
public:
  static ItemMoveRightAndDownBehavior* create(float distance);

  void selfInit(BaseItem* item) override;
  void process(BaseItem* item, float dt) override;

  bool isDescending() const { return _descending; }

protected:
  explicit ItemMoveRightAndDownBehavior(float distance) : _distanceLeft(distance) {}

  bool _descending = false;
  float _distanceLeft;
};

} // namespace ozz
