/*
 * Declares a shared registry whose RefPtr entries hold a reference to each named animation until
 * it is replaced or removed.
 */
#pragma once

#include "2d/Animation.h"
#include "base/RefPtr.h"
#include "base/Singleton.h"

#include <map>
#include <string>

namespace eng {

// Frame animations kept by name.
class AnimationCache : public Singleton<AnimationCache> {
public:
  void addAnimation(Animation* animation, const std::string& name);
  // The pointer is borrowed, and nullptr for an unknown name.
  Animation* getAnimation(const std::string& name) const;
  void removeAnimation(const std::string& name);
  void removeAllAnimations();

private:
  friend class Singleton<AnimationCache>;
  AnimationCache() = default;
  std::map<std::string, RefPtr<Animation>> _animations;
};

} // namespace eng
