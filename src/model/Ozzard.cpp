/*
 * Builds the reference-counted miner and stamps it with its character id.
 */
#include "model/Ozzard.h"

namespace ozz {

Ozzard::Ozzard() {
  setID(CharacterID::Ozzard);
}

Ozzard* Ozzard::create() {
  return eng::createCounted<Ozzard>();
}

} // namespace ozz
