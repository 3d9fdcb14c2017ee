/*
 * Fills in the big claw's id, weight and hook picture name.
 */
#include "model/BigDigTool.h"

#include <cstdio>

namespace ozz {

BigDigTool::BigDigTool() {
  setID(WeaponID::BigDig);
  setOwnWeight(70.0f);
}

BigDigTool* BigDigTool::create() {
  return eng::createCounted<BigDigTool>();
}

std::string BigDigTool::getHookSpriteFrameName() const {
  char name[64];
  // A loaded pull, index 3, gives character/big_dig3_tool.png.
  std::snprintf(name, sizeof(name), "character/big_dig%i_tool.png", getHookFrameIndex());
  return name;
}

} // namespace ozz
