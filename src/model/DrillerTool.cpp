/*
 * Sets up a weapon with the driller's id and weight, and builds its hook picture's name from the
 * current frame index.
 */
#include "model/DrillerTool.h"

#include <cstdio>

namespace ozz {

DrillerTool::DrillerTool() {
  setID(WeaponID::Driller);
  setOwnWeight(50.0f);
}

DrillerTool* DrillerTool::create() {
  return eng::createCounted<DrillerTool>();
}

std::string DrillerTool::getHookSpriteFrameName() const {
  char name[64];
  std::snprintf(name, sizeof(name), "character/driller%i_tool.png", getHookFrameIndex());
  return name;
}

} // namespace ozz
