#pragma once

#include "model/items/ValueItem.h"

namespace ozz {

// A mine cart carrying a diamond: rolls while it moves, stops when idle.
class MineCartDiamond : public ValueItem {
public:
  static MineCartDiamond* create();
  MineCartDiamond();

  std::string getSoundCollision() override;
  bool getAnimationLoop() override;
  std::string getSpinePathOfJson() override;
  std::string getSpinePathOfAtlas() override;
  std::string getSpineState() override;
  float getSpineScale() override;
};

} // namespace ozz
