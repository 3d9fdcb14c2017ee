#pragma once

#include "base/Forwarder.h"
#include "base/Ref.h"

namespace ozz {

// What the level scene and the character view implement: one
// CharacterUpdateFlag code at a time.
class CharacterObserver : public eng::Ref {
public:
  virtual void updateCharacter(int code) = 0;
};

// Tells the target's updateCharacter (or the method named) until cut.
template <typename Target, void (Target::*Method)(int) = &Target::updateCharacter>
class CharacterForwarder final : public eng::Forwarder<CharacterObserver, Target> {
public:
  using eng::Forwarder<CharacterObserver, Target>::Forwarder;
  void updateCharacter(int code) override { this->forward(Method, code); }
};

} // namespace ozz
