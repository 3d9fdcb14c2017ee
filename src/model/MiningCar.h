/*
 * Supplies the skeleton and atlas paths that set this vehicle apart, leaving all other behaviour
 * to BaseVehicle.
 */
#pragma once

#include "model/BaseVehicle.h"

namespace ozz {

class MiningCar : public BaseVehicle {
public:
  MiningCar() = default;

  static MiningCar* create();

  std::string getPathOfJson() const override { return "spine/mining_car/xekeo.json"; }
  std::string getPathOfAtlas() const override { return "spine/mining_car/xekeo.atlas"; }

  bool selfInit() { return true; }
};

} // namespace ozz
