/*
 * Describes the small digging tool to BaseWeapon through overrides for its length, pictures and
 * physics bodies.
 */
#pragma once

#include "model/BaseWeapon.h"

namespace ozz {

class SmallDigTool : public BaseWeapon {
public:
  SmallDigTool();

  static SmallDigTool* create();

  float getInitLength() const override { return 70.0f; }
  std::string getWireSpriteFrameName() const override { return "character/small_dig2_wire.png"; }
  std::string getHookSpriteFrameName() const override;
  // The body keys are fixed, so the collision shape stays the same whichever hook picture is
  // shown.
  std::string getPhysicBodyKeyOfWire() const override { return "small_dig2_wire.png"; }
  std::string getPhysicBodyKeyOfHook() const override { return "small_dig2_tool.png"; }

  bool selfInit() { return true; }
};

} // namespace ozz
