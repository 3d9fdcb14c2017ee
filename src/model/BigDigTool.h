/*
 * A claw that takes its motion from the base class and supplies its own rest length, picture names
 * and body keys.
 */
#pragma once

#include "model/BaseWeapon.h"

namespace ozz {

class BigDigTool : public BaseWeapon {
public:
  BigDigTool();

  static BigDigTool* create();

  // A pull ends at this length.
  float getInitLength() const override { return 70.0f; }
  std::string getWireSpriteFrameName() const override { return "character/big_dig2_wire.png"; }
  std::string getHookSpriteFrameName() const override;
  std::string getPhysicBodyKeyOfWire() const override { return "big_dig2_wire.png"; }
  std::string getPhysicBodyKeyOfHook() const override { return "big_dig2_tool.png"; }

  bool selfInit() { return true; }
};

} // namespace ozz
