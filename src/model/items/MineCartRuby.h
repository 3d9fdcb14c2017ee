#pragma once

#include "model/items/ValueItem.h"

namespace ozz {

// A mine cart carrying a ruby: rolls while it moves, stops when idle.
class MineCartRuby : public ValueItem {
public:
  static MineCartRuby* create();
  MineCartRuby();

  std::string getSoundCollision() override;
  bool getAnimationLoop() override;
  std::string getSpinePathOfJson() override;
  std::string getSpinePathOfAtlas() override;
  std::string getSpineState() override;
  float getSpineScale() override;
};

} // namespace ozz
