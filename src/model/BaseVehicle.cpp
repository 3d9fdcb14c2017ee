/*
 * Drives the cart back and forth between two x limits, one step per update while it is moving, and
 * reports real changes of state to the owner, if one is set.
 */
#include "model/BaseVehicle.h"

#include "base/ScreenMetrics.h"
#include "model/BaseCharacter.h"

namespace ozz {

BaseVehicle::BaseVehicle() {
  eng::Vec2 origin = eng::ScreenMetrics::getVisibleOrigin();
  float centreX = origin.x + eng::ScreenMetrics::getVisibleSize().width * 0.5f;
  // With origin x 0 and visible width 960, the centre is 480 and the stretch 40 to 920.
  _range = eng::Vec2(centreX - HalfRange, centreX + HalfRange);
}

BaseVehicle::~BaseVehicle() {
  _owner = nullptr;
}

void BaseVehicle::setOwner(BaseCharacter* owner) {
  if (owner != nullptr) {
    _owner = owner;
  }
}

void BaseVehicle::setNowState(VehicleState state) {
  if (state == _state) {
    return;
  }
  _state = state;
  // The new state is already stored, so the owner reads it during this call.
  if (_owner != nullptr) {
    _owner->processWhenVehicleChange();
  }
}

std::string BaseVehicle::getNowSpineState() const {
  return _state == VehicleState::Moving ? "dichuyen" : "dunglai";
}

void BaseVehicle::update(float /*dt*/) {
  if (_state != VehicleState::Moving) {
    return;
  }
  if (_direction == VehicleDirection::Left) {
    _pointOnMap.x -= _speed;
    if (_pointOnMap.x <= _range.x) {
      _pointOnMap.x = _range.x;
      _direction = VehicleDirection::Right;
    }
  } else {
    _pointOnMap.x += _speed;
    if (_pointOnMap.x >= _range.y) {
      _pointOnMap.x = _range.y;
      _direction = VehicleDirection::Left;
    }
  }
}

} // namespace ozz
