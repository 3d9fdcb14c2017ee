#pragma once

#include "actions/Action.h"

namespace ozz {

// Turns its node at a speed in degrees per second that may change at a constant
// rate; with stopWhenSpeedZero it ends when the speed has fallen to 0.
class MSpinAction : public eng::Action {
public:
  static MSpinAction* create(float speed, float acceleration);

  virtual bool init(float speed, float acceleration);
  float getSpinSpeed() const { return _spinSpeed; }
  void setSpinSpeed(float speed) { _spinSpeed = speed; }
  float getSpinAcceleration() const { return _spinAcceleration; }
  void setSpinAcceleration(float acceleration) { _spinAcceleration = acceleration; }
  bool getStopWhenSpeedZero() const { return _stopWhenSpeedZero; }
  void setStopWhenSpeedZero(bool stop) { _stopWhenSpeedZero = stop; }
  float getRotation() const { return _rotation; }

  void startWithTarget(eng::Node* target) override;
  void step(float dt) override;
  void update(float t) override;
  bool isDone() const override { return _done; }
  MSpinAction* clone() const override;

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  MSpinAction() = default;
  bool selfInit(float speed, float acceleration) { return init(speed, acceleration); }

private:
  float _spinSpeed = 0.0f;
  float _spinAcceleration = 0.0f;
  float _rotation = 0.0f;
  bool _done = false;
  bool _stopWhenSpeedZero = false;
};

} // namespace ozz
