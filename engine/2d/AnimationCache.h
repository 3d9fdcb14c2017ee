#pragma once

#include "2d/Animation.h"
#include "base/RefPtr.h"

#include <map>
#include <string>

namespace eng {

// Frame animations kept by name.
class AnimationCache {
public:
  static AnimationCache* getInstance();

  void addAnimation(Animation* animation, const std::string& name);
  Animation* getAnimation(const std::string& name) const;
  void removeAnimation(const std::string& name);
  void removeAllAnimations();

private:
  AnimationCache() = default;
  std::map<std::string, RefPtr<Animation>> _animations;
};

} // namespace eng
