#pragma once

#include "scenes/level/ReplayFile.h"

#include <string>

namespace ozz {

class BaseCharacter;
class Level;
class LevelScene;

// The state of a level being played, as a few named fields a replay compares:
// small counts in plain figures, everything that moves folded into hashes. The
// fields go from the coarse (what is on screen, the clock, the gold) to the fine
// (every node's place, the random generator), so the first one that differs
// says roughly where two runs parted.
class LevelStateHash {
public:
  static ReplayFile::Fields fieldsOf(LevelScene* scene);
  // The fields of the model alone (the clock, the gold, the miner, the items and
  // the random sources), for a level played without its screen.
  static ReplayFile::Fields modelFieldsOf(Level* level, BaseCharacter* miner);
  // "won gold 120/650", "lost gold ...", or "unfinished gold ...".
  static std::string outcomeOf(LevelScene* scene);
};

} // namespace ozz
