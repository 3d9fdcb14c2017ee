/*
 * Tells whether a vehicle is standing still or on the move.
 */
#pragma once

namespace ozz {

enum class VehicleState : int {
  Stopped = 0,
  Moving = 1,
};

} // namespace ozz
