#pragma once

#include "model/items/ItemMoveBehavior.h"

namespace ozz {

// Runs at twice the item's speed to a target, catches it if it is still free and
// then runs off screen with it.
class ItemMoveToCatchItemAndRunOutOfScreenBehavior : public ItemMoveBehavior {
public:
  static ItemMoveToCatchItemAndRunOutOfScreenBehavior* create(BaseItem* target);
  ~ItemMoveToCatchItemAndRunOutOfScreenBehavior() override;

  void selfInit(BaseItem* item) override;
  void process(BaseItem* item, float dt) override;

  BaseItem* getTarget() const { return _target; }

protected:
  explicit ItemMoveToCatchItemAndRunOutOfScreenBehavior(BaseItem* target);

  BaseItem* _target;
};

} // namespace ozz
