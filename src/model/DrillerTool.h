/*
 * Describes the driller through overrides of BaseWeapon's getters. The wire picture and both
 * physics body keys are fixed, while the hook picture varies with the frame index.
 */
#pragma once

#include "model/BaseWeapon.h"

namespace ozz {

class DrillerTool : public BaseWeapon {
public:
  DrillerTool();

  static DrillerTool* create();

  float getInitLength() const override { return 70.0f; }
  std::string getWireSpriteFrameName() const override { return "character/driller2_wire.png"; }
  std::string getHookSpriteFrameName() const override;
  std::string getPhysicBodyKeyOfWire() const override { return "driller2_wire.png"; }
  std::string getPhysicBodyKeyOfHook() const override { return "driller2_tool.png"; }

  bool selfInit() { return true; }
};

} // namespace ozz
