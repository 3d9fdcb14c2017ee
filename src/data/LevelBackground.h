#pragma once

#include "base/Ref.h"

#include <string>

namespace ozz {

// Names of the pictures drawn above and below the level's ground line.
class LevelBackground : public eng::Ref {
public:
  static LevelBackground* create();
  static LevelBackground* create(const std::string& aboveBg, const std::string& underBg);

  bool selfInit() { return true; }
  bool selfInit(const std::string& aboveBg, const std::string& underBg);

  virtual const std::string& getAboveBg() const { return _aboveBg; }
  virtual void setAboveBg(const std::string& name) { _aboveBg = name; }
  virtual const std::string& getUnderBg() const { return _underBg; }
  virtual void setUnderBg(const std::string& name) { _underBg = name; }

private:
  std::string _aboveBg;
  std::string _underBg;
};

} // namespace ozz
