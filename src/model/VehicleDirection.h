#pragma once

namespace ozz {

enum class VehicleDirection : int {
  // x grows.
  Right = 0,
  // x shrinks.
  Left = 1,
};

} // namespace ozz
