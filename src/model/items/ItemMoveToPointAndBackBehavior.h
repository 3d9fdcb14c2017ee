#pragma once

#include "base/Vec2.h"
#include "model/items/ItemMoveBehavior.h"

namespace ozz {

// Goes in a straight line to a point and back to where it started, again and again.
class ItemMoveToPointAndBackBehavior : public ItemMoveBehavior {
public:
  static ItemMoveToPointAndBackBehavior* create(const eng::Vec2& target);

  void selfInit(BaseItem* item) override;
  void process(BaseItem* item, float dt) override;

  bool isReturning() const { return _returning; }
  float getTravelled() const { return _travelled; }

protected:
  explicit ItemMoveToPointAndBackBehavior(const eng::Vec2& target) : _target(target) {}

  eng::Vec2 _start;
  eng::Vec2 _target;
  float _dx = 0.0f;
  float _dy = 0.0f;
  float _length = 0.0f;
  float _travelled = 0.0f;
  eng::Vec2 _unit;
  bool _returning = false;
};

} // namespace ozz
