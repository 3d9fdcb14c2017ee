/*
 * Creates the aiming line as a reference-counted object, initially shown.
 */
#include "model/Laser.h"

namespace ozz {

Laser* Laser::create() {
  return eng::createCounted<Laser>();
}

} // namespace ozz
