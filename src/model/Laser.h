#pragma once

#include "base/Ref.h"
#include "model/LaserState.h"

namespace ozz {

// The aiming line a tool may carry.
class Laser : public eng::Ref {
public:
  Laser() = default;

  static Laser* create();

  LaserState getLaserState() const { return _state; }
  void setLaserState(LaserState state) { _state = state; }

  bool selfInit() { return true; }

private:
  LaserState _state = LaserState::Shown;
};

} // namespace ozz
