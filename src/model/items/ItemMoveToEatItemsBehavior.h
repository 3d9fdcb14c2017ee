#pragma once

#include "core/ItemID.h"
#include "model/items/ItemMoveBehavior.h"

#include <vector>

namespace ozz {

// A hunter's movement: swims to the nearest item of its prey kinds and eats it;
// with nothing to hunt it patrols the visible width and looks again once per
// search interval.
class ItemMoveToEatItemsBehavior : public ItemMoveBehavior {
public:
  static ItemMoveToEatItemsBehavior* create(std::vector<ItemID> foodTypes);
  static ItemMoveToEatItemsBehavior* create(std::vector<ItemID> foodTypes, float interval);
  ~ItemMoveToEatItemsBehavior() override;

  void selfInit(BaseItem* item) override;
  void process(BaseItem* item, float dt) override;
  virtual void findTarget(BaseItem* item, float dt);
  virtual void moveLeftRight(BaseItem* item, float dt);
  virtual void moveToTarget(BaseItem* item, float dt);
  virtual void currentTargetBeAteBy(BaseItem* item, float dt);

  BaseItem* getTarget() const { return _target; }
  float getSearchCountdown() const { return _searchCountdown; }

protected:
  ItemMoveToEatItemsBehavior(std::vector<ItemID> foodTypes, float interval);
  void setTarget(BaseItem* target);

  std::vector<ItemID> _foodTypes;
  BaseItem* _target = nullptr;
  float _minX;
  float _maxX;
  float _searchInterval;
  float _searchCountdown = 0.0f;
};

} // namespace ozz
