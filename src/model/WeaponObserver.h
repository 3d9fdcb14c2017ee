#pragma once

#include "base/Ref.h"

namespace ozz {

// What the tool view implements: told one WeaponUpdateFlag code at a time.
class WeaponObserver : public eng::Ref {
public:
  virtual void updateWeapon(int code) = 0;
};

} // namespace ozz
