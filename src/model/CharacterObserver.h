#pragma once

#include "base/Ref.h"

namespace ozz {

// What the level scene and the character view implement: one
// CharacterUpdateFlag code at a time.
class CharacterObserver : public eng::Ref {
public:
  virtual void updateCharacter(int code) = 0;
};

} // namespace ozz
