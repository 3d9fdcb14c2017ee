/*
 * Stores a level's two picture names; the level reader starts from the empty form and sets just
 * the names it finds.
 */
#include "data/LevelBackground.h"

namespace ozz {

LevelBackground* LevelBackground::create() {
  return eng::createCounted<LevelBackground>();
}

LevelBackground* LevelBackground::create(const std::string& aboveBg, const std::string& underBg) {
  return eng::createCounted<LevelBackground>(aboveBg, underBg);
}

bool LevelBackground::selfInit(const std::string& aboveBg, const std::string& underBg) {
  _aboveBg = aboveBg;
  _underBg = underBg;
  return true;
}

} // namespace ozz
