#pragma once

#include "base/Vec2.h"
#include "model/items/ItemMoveBehavior.h"

namespace ozz {

// A thrown body: moves under a constant acceleration until it lands on its floor
// or hits a side of the screen, then drops the behaviour. A body that lands off
// screen leaves the level.
class ItemMoveForceBehavior : public ItemMoveBehavior {
public:
  static ItemMoveForceBehavior* create(const eng::Vec2& velocity, float floorY);
  static ItemMoveForceBehavior* create(const eng::Vec2& acceleration, const eng::Vec2& velocity,
                                       float floorY);
  static ItemMoveForceBehavior* create(const eng::Vec2& acceleration, const eng::Vec2& velocity,
                                       float floorY, bool removeOffScreen);

  void selfInit(BaseItem* item) override;
  void process(BaseItem* item, float dt) override;

  eng::Vec2 getVelocity() const { return _velocity; }
  eng::Vec2 getAcceleration() const { return _acceleration; }
  float getFloorY() const { return _floorY; }
  bool getRemoveOffScreen() const { return _removeOffScreen; }

  // The landing rule shared with the shaking throw: true when the body landed
  // (and the item's behaviour was dropped).
  static bool land(BaseItem* item, const eng::Vec2& velocity, float floorY, bool removeOffScreen);

protected:
  ItemMoveForceBehavior(const eng::Vec2& acceleration, const eng::Vec2& velocity, float floorY,
                        bool removeOffScreen);

  eng::Vec2 _initialVelocity;
  eng::Vec2 _acceleration;
  eng::Vec2 _velocity;
  float _floorY;
  bool _removeOffScreen;
};

} // namespace ozz
