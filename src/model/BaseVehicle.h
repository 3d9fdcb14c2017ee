#pragma once

#include "base/Ref.h"
#include "base/Vec2.h"
#include "model/VehicleDirection.h"
#include "model/VehicleState.h"

#include <string>

namespace ozz {

class BaseCharacter;

// The mine cart the miner stands on. In some levels it drives to and fro along
// a stretch of the top line, a fixed number of points per frame.
class BaseVehicle : public eng::Ref {
public:
  // The stretch runs this far each side of the screen's centre.
  static constexpr float HalfRange = 440.0f;

  ~BaseVehicle() override;

  virtual float getSpeed() const { return _speed; }
  virtual void setSpeed(float speed) { _speed = speed; }
  virtual eng::Vec2 getPointOnMap() const { return _pointOnMap; }
  virtual void setPointOnMap(const eng::Vec2& point) { _pointOnMap = point; }
  virtual VehicleDirection getVehicleDirection() const { return _direction; }
  virtual void setVehicleDirection(VehicleDirection direction) { _direction = direction; }
  // Told of every change of state; not retained. Null is ignored.
  virtual void setOwner(BaseCharacter* owner);
  virtual bool getAnimationLoop() const { return _state == VehicleState::Moving; }
  virtual std::string getPathOfJson() const = 0;
  virtual std::string getPathOfAtlas() const = 0;
  // One driving step; dt is not used, the cart moves its speed per frame.
  virtual void update(float dt);

  void setNowState(VehicleState state);
  VehicleState getNowState() const { return _state; }
  std::string getNowSpineState() const;

  BaseCharacter* getOwner() const { return _owner; }
  // The owner is going away.
  void clearOwner() { _owner = nullptr; }
  // Minimum and maximum x of the stretch.
  eng::Vec2 getRange() const { return _range; }

protected:
  BaseVehicle();

private:
  BaseCharacter* _owner = nullptr;
  float _speed = 2.0f;
  eng::Vec2 _pointOnMap;
  VehicleDirection _direction = VehicleDirection::Left;
  eng::Vec2 _range;
  VehicleState _state = VehicleState::Stopped;
};

} // namespace ozz
