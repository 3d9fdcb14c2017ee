#pragma once

#include "scenes/level/ReplayFile.h"

namespace ozz {

// What of the player's record a level plays from: the purse, the gems, the
// clothes, the classic run's standing and the items held. A replay carries it so
// that a level played on one record replays the same on any other.
class ReplayStartRecord {
public:
  static ReplayFile::Fields read();
  // Sets what the fields name; a name it does not know or a value that is not a
  // number is logged and left alone.
  static void apply(const ReplayFile::Fields& fields);
};

} // namespace ozz
