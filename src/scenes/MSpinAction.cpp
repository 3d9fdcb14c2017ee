/*
 * Turns a node by integrating speed and acceleration frame by frame. The work is done in step, as
 * the action has no fixed duration for update to follow.
 */
#include "scenes/MSpinAction.h"

#include "2d/Node.h"

#include <cmath>

namespace ozz {

namespace {
float wrapDegrees(float degrees) {
  // fmod keeps the sign, so -30 stays -30 and becomes 330 here.
  float wrapped = std::fmod(degrees, 360.0f);
  return wrapped < 0.0f ? wrapped + 360.0f : wrapped;
}
} // namespace

MSpinAction* MSpinAction::create(float speed, float acceleration) {
  return eng::createCounted<MSpinAction>(speed, acceleration);
}

bool MSpinAction::init(float speed, float acceleration) {
  _spinSpeed = speed;
  _spinAcceleration = acceleration;
  _done = false;
  return true;
}

void MSpinAction::startWithTarget(eng::Node* target) {
  eng::Action::startWithTarget(target);
  // Spinning goes on from the angle the node already has.
  _rotation = wrapDegrees(target->getRotation());
}

void MSpinAction::step(float dt) {
  if (_done) {
    return;
  }
  if (_spinAcceleration != 0.0f) {
    _spinSpeed += _spinAcceleration * dt;
    if (_stopWhenSpeedZero && _spinSpeed <= 0.0f) {
      // Clamped before the turn below, so the last step does not turn backwards.
      _spinSpeed = 0.0f;
      _done = true;
    }
  }
  _rotation = wrapDegrees(_rotation + _spinSpeed * dt);
  if (_target != nullptr) {
    _target->setRotation(_rotation);
  }
}

void MSpinAction::update(float) {}

MSpinAction* MSpinAction::clone() const {
  MSpinAction* copy = create(_spinSpeed, _spinAcceleration);
  // create does not take this flag, so it is copied separately.
  copy->setStopWhenSpeedZero(_stopWhenSpeedZero);
  return copy;
}

} // namespace ozz
