#pragma once

#include "base/Vec2.h"
#include "model/items/ItemDirection.h"
#include "model/items/ItemMoveBehavior.h"

namespace ozz {

// Swings along a quarter of a circle below the item's starting point, from the
// top of the circle to its left (or right) end and back.
class ItemMoveCurveBehavior : public ItemMoveBehavior {
public:
  static ItemMoveCurveBehavior* create(float radius, ItemDirection direction);

  void selfInit(BaseItem* item) override;
  void process(BaseItem* item, float dt) override;

  float getSweptAngle() const { return _sweptAngle; }
  bool isReturning() const { return _returning; }
  eng::Vec2 getCentre() const { return _centre; }

protected:
  ItemMoveCurveBehavior(float radius, ItemDirection direction)
      : _direction(direction), _radius(radius) {}

  eng::Vec2 _centre;
  ItemDirection _direction;
  float _radius;
  float _minAngle = 0.0f;
  float _maxAngle = 1.5707964f;
  float _sweptAngle = 0.0f;
  bool _returning = false;
};

} // namespace ozz
