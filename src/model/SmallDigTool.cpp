/*
 * Sets the id and weight of the small digging tool and picks its hook picture.
 */
#include "model/SmallDigTool.h"

#include <cstdio>

namespace ozz {

SmallDigTool::SmallDigTool() {
  setID(WeaponID::SmallDig);
  setOwnWeight(70.0f);
}

SmallDigTool* SmallDigTool::create() {
  return eng::createCounted<SmallDigTool>();
}

std::string SmallDigTool::getHookSpriteFrameName() const {
  char name[64];
  // Hook frame index 2 gives character/small_dig2_tool.png.
  std::snprintf(name, sizeof(name), "character/small_dig%i_tool.png", getHookFrameIndex());
  return name;
}

} // namespace ozz
