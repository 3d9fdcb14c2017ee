/*
 * Keeps the settings of a shake and throw apart from the state that changes while it runs. The
 * settings come from create; selfInit derives the running state from them and process advances it.
 */
#pragma once

#include "base/Vec2.h"
#include "model/items/ItemMoveBehavior.h"

namespace ozz {

// A body that shakes in place for a while and is then thrown like a forced body
// (without the side walls).
class ItemMoveVibrateForceBehavior : public ItemMoveBehavior {
public:
  // The shorter overloads pass true for removeOffScreen, and this one also supplies the default
  // acceleration.
  static ItemMoveVibrateForceBehavior* create(float vibrateTime, const eng::Vec2& velocity,
                                              float floorY);
  static ItemMoveVibrateForceBehavior* create(float vibrateTime, const eng::Vec2& acceleration,
                                              const eng::Vec2& velocity, float floorY);
  static ItemMoveVibrateForceBehavior* create(float vibrateTime, const eng::Vec2& acceleration,
                                              const eng::Vec2& velocity, float floorY,
                                              bool removeOffScreen);

  void selfInit(BaseItem* item) override;
  void process(BaseItem* item, float dt) override;

  // Can end slightly below zero, since whole frames are subtracted; test for greater than zero, as
  // process does.
  float getVibrateTimeLeft() const { return _vibrateTimeLeft; }
  eng::Vec2 getVelocity() const { return _velocity; }

protected:
  ItemMoveVibrateForceBehavior(float vibrateTime, const eng::Vec2& acceleration,
                               const eng::Vec2& velocity, float floorY, bool removeOffScreen);

  eng::Vec2 _initialVelocity;
  eng::Vec2 _acceleration;
  eng::Vec2 _velocity;
  // Taken from the item in selfInit; the shake limit uses its y alone.
  eng::Vec2 _startPoint;
  float _floorY;
  float _vibrateTime;
  float _vibrateTimeLeft = 0.0f;
  bool _removeOffScreen;
};

} // namespace ozz
