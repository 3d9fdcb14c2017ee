/*
 * Gives BaseCharacter the skeleton and atlas paths of the miner, in a normal and a poisoned pair.
 */
#pragma once

#include "model/BaseCharacter.h"

namespace ozz {

// The miner of every level.
class Ozzard : public BaseCharacter {
public:
  Ozzard();

  static Ozzard* create();

  std::string getPathOfJson() const override { return "spine/ozzard/maincharNormal.json"; }
  std::string getPathOfAtlas() const override { return "spine/ozzard/newcharacter0.txt"; }
  // Change both paths of a pair together, since a skeleton looks up its images by name in the
  // atlas.
  std::string getPoisonPathOfJson() const override { return "spine/ozzard/trungdoc.json"; }
  std::string getPoisonPathOfAtlas() const override { return "spine/ozzard/trungdoc.atlas"; }

  bool selfInit() { return true; }
};

} // namespace ozz
