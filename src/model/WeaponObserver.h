#pragma once

#include "base/Forwarder.h"
#include "base/Ref.h"

namespace ozz {

// What the tool view implements: told one WeaponUpdateFlag code at a time.
class WeaponObserver : public eng::Ref {
public:
  virtual void updateWeapon(int code) = 0;
};

// Tells the target's updateWeapon (or the method named) until cut.
template <typename Target, void (Target::*Method)(int) = &Target::updateWeapon>
class WeaponForwarder final : public eng::Forwarder<WeaponObserver, Target> {
public:
  using eng::Forwarder<WeaponObserver, Target>::Forwarder;
  void updateWeapon(int code) override { this->forward(Method, code); }
};

} // namespace ozz
