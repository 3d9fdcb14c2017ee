/*
 * Creates the reference-counted car; everything else is in the header.
 */
#include "model/MiningCar.h"

namespace ozz {

MiningCar* MiningCar::create() {
  return eng::createCounted<MiningCar>();
}

} // namespace ozz
